#pragma once
// HTTP(S) GET on a worker thread. Results come back on the main thread, in poll() of a frame
// after the one that asked, never inside get() itself.
#include "platform/render/Image.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

struct HttpResult {
    std::string error; ///< empty on success; else why the request failed
    long status = 0;   ///< HTTP status, 0 when no response arrived
    std::string body;  ///< also kept for an error status such as 404
};

class Http {
  public:
    using Callback = std::function<void(const HttpResult&)>;
    using ImageCallback = std::function<void(const HttpResult&, const Image&)>;

    Http();
    ~Http(); ///< abandons unfinished requests; their callbacks never run
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// Starts a GET of `url` (http or https, redirects followed, certificates checked).
    /// Returns the request's id. The callback may run after a scene change: capture shared
    /// state, or cancel the request when what it captures goes away.
    int get(const std::string& url, Callback done);
    /// The same, with the body decoded as PNG or JPEG (an empty image when it is neither).
    int getImage(const std::string& url, ImageCallback done);
    /// The request's callback will not run.
    void cancel(int id);
    /// Runs the callbacks of finished requests; the engine calls it once a frame.
    void poll();
    /// Requests whose callbacks have not run yet.
    int pending() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
