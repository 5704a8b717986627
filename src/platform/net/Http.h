#pragma once
// HTTP(S) GET on a worker thread. Results come back on the main thread, in poll() of a frame
// after the one that asked, never inside get() itself.
#include "platform/render/Image.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct HttpResult {
    std::string error; ///< empty on success; else why the request failed
    long status = 0;   ///< HTTP status, 0 when no response arrived
    std::string body;  ///< also kept for an error status such as 404
};

/// What one request may do.
struct HttpLimits {
    size_t maxBytes = 1u << 20; ///< a longer body fails the request
    bool allowFile = false;     ///< file: addresses too (never on redirects)
    int maxPixels = 1024;       ///< images: the widest and tallest picture decoded
};

class Http {
  public:
    using Callback = std::function<void(const HttpResult&)>;
    using ImageCallback = std::function<void(const HttpResult&, const Image&)>;

    static constexpr size_t kImageBytes = 4u << 20;
    static constexpr int kMaxRedirects = 5;

    Http();
    ~Http(); ///< abandons unfinished requests; their callbacks never run
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// Certificates are checked against this CA file in place of the system's store ("" for
    /// the system's). Applies to requests made afterwards.
    void setCaFile(const std::string& path);
    /// A request that has not finished after this many seconds fails.
    void setTimeout(double seconds);

    /// Starts a GET of `url` (http or https, redirects followed to http or https at most
    /// kMaxRedirects times, certificates checked). Returns the request's id. The callback may
    /// run after a scene change: capture shared state, or cancel the request when what it
    /// captures goes away.
    int get(const std::string& url, Callback done, const HttpLimits& limits = {});
    /// The same, with the body decoded as PNG or JPEG. The image is empty and the error says
    /// why when the body is neither, or when its header declares a picture larger than
    /// limits.maxPixels either way (checked before decoding).
    int getImage(const std::string& url, ImageCallback done,
                 HttpLimits limits = {kImageBytes, false, 1024});
    /// The request's callback will not run.
    void cancel(int id);
    /// Runs the callbacks of finished requests; the engine calls it once a frame.
    void poll();
    /// Requests whose callbacks have not run yet.
    int pending() const;
    /// Waits (in real time) until every pending request has its answer ready for poll().
    /// Bounded by the time-out of the requests.
    void settle();

    /// `reference` read against `base` (an absolute reference stays as it is); "" when
    /// either cannot be parsed.
    static std::string resolve(const std::string& base, const std::string& reference);
    /// The scheme of an address in lower case ("" when it has none).
    static std::string scheme(const std::string& url);
    /// Percent-encodes everything but letters, digits and "-._~".
    static std::string encode(const std::string& text);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
