// The desktop links Debian's compiled stb; the browser build compiles the parts it needs here:
// PNG and JPEG decoding, PNG encoding.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
