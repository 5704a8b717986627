// The HTTP client in the browser: Emscripten's fetch (the page's own XMLHttpRequest), with the
// desktop client's caps and error texts. The browser follows redirects itself and checks
// certificates against its own store; the CA file setting means nothing here.
#include "platform/net/Http.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

namespace eng {

struct Http::Impl {
    struct Finished {
        int id;
        HttpResult result;
    };
    struct Waiting {
        Callback done;
        long long issued; ///< polls run before the request was made
    };
    /// One fetch on its way; the fetch's user data points here.
    struct Transfer {
        Impl* owner;
        int id;
        size_t maxBytes;
        double started;
        long timeoutMs;
    };

    std::map<int, Waiting> waiting;
    std::vector<Finished> arrived;
    std::map<int, emscripten_fetch_t*> running;
    int nextId = 1;
    long long polls = 0;
    long timeoutMs = 10000;

    void finish(Transfer* t, emscripten_fetch_t* f, HttpResult r) {
        running.erase(t->id);
        arrived.push_back({t->id, std::move(r)});
        emscripten_fetch_close(f);
        delete t;
    }

    static void done(emscripten_fetch_t* f) {
        auto* t = static_cast<Transfer*>(f->userData);
        HttpResult r;
        r.status = f->status;
        if (f->numBytes > 0) r.body.assign(f->data, size_t(f->numBytes));
        if (r.body.size() > t->maxBytes) {
            r.body.clear();
            r.error = "response body exceeds " + std::to_string(t->maxBytes) + " bytes";
        } else if (r.status == 0) {
            const double ms = emscripten_get_now() - t->started;
            r.error = ms >= double(t->timeoutMs) ? "Operation timed out after " +
                                                       std::to_string(long(ms)) + " milliseconds"
                                                 : "Could not connect to " + std::string(f->url);
        } else if (r.status >= 400) {
            r.error = "HTTP " + std::to_string(r.status);
        }
        t->owner->finish(t, f, std::move(r));
    }

    /// A body that announces or reaches more than its cap is stopped there.
    static void progress(emscripten_fetch_t* f) {
        auto* t = static_cast<Transfer*>(f->userData);
        if (f->totalBytes <= t->maxBytes && f->dataOffset + f->numBytes <= t->maxBytes) return;
        HttpResult r;
        r.status = f->status;
        r.error = "response body exceeds " + std::to_string(t->maxBytes) + " bytes";
        t->owner->finish(t, f, std::move(r));
    }

    /// file: addresses read the page's packed files; the answer still waits for a poll.
    void readFile(int id, const std::string& url, const HttpLimits& limits) {
        const std::string path = url.substr(std::strlen("file://"));
        std::ifstream in(path, std::ios::binary);
        HttpResult r;
        if (!in) {
            r.error = "Couldn't open file " + path;
        } else {
            r.body.assign(std::istreambuf_iterator<char>(in), {});
            if (r.body.size() > limits.maxBytes) {
                r.body.clear();
                r.error = "response body exceeds " + std::to_string(limits.maxBytes) + " bytes";
            }
        }
        arrived.push_back({id, std::move(r)});
    }
};

Http::Http() : impl_(std::make_unique<Impl>()) {}

Http::~Http() {
    for (auto& [id, f] : impl_->running) {
        delete static_cast<Impl::Transfer*>(f->userData);
        emscripten_fetch_close(f); // aborts it: no callback follows
    }
}

void Http::setCaFile(const std::string&) {}

void Http::setTimeout(double seconds) {
    impl_->timeoutMs = std::max(1L, long(seconds * 1000));
}

int Http::get(const std::string& url, Callback done, const HttpLimits& limits) {
    const int id = impl_->nextId++;
    impl_->waiting[id] = {std::move(done), impl_->polls};
    const std::string kind = scheme(url);
    if (kind == "file" && limits.allowFile) {
        impl_->readFile(id, url, limits);
        return id;
    }
    if (kind != "http" && kind != "https") {
        impl_->arrived.push_back(
            {id, HttpResult{"Protocol \"" + kind + "\" not supported or disabled", 0, {}}});
        return id;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = unsigned(impl_->timeoutMs);
    attr.onsuccess = Impl::done;
    attr.onerror = Impl::done;
    attr.onprogress = Impl::progress;
    attr.userData = new Impl::Transfer{impl_.get(), id, limits.maxBytes, emscripten_get_now(),
                                       impl_->timeoutMs};
    impl_->running[id] = emscripten_fetch(&attr, url.c_str());
    return id;
}

void Http::cancel(int id) {
    impl_->waiting.erase(id);
}

void Http::poll() {
    // Only requests made before the previous poll are due: an answer never comes back in the
    // frame that asked for it. Callbacks may start new requests, so work on a copy.
    std::vector<Impl::Finished> due, later;
    for (auto& f : impl_->arrived) {
        auto it = impl_->waiting.find(f.id);
        if (it == impl_->waiting.end()) continue; // cancelled
        (it->second.issued < impl_->polls ? due : later).push_back(std::move(f));
    }
    impl_->arrived = std::move(later);
    ++impl_->polls;
    for (auto& f : due) {
        auto it = impl_->waiting.find(f.id);
        if (it == impl_->waiting.end()) continue; // cancelled by an earlier callback
        Callback done = std::move(it->second.done);
        impl_->waiting.erase(it);
        if (done) done(f.result);
    }
}

int Http::pending() const {
    return int(impl_->waiting.size());
}

// A page cannot wait: answers arrive between the browser's tasks, never inside one.
void Http::settle() {}

std::string Http::resolve(const std::string& base, const std::string& reference) {
    // The browser's own reading of addresses, as the page's links get.
    auto* out = reinterpret_cast<char*>(EM_ASM_INT(
        {
            try {
                return allocateUTF8(new URL(UTF8ToString($1), UTF8ToString($0)).href);
            } catch (e) {
                return 0;
            }
        },
        base.c_str(), reference.c_str()));
    if (!out) return {};
    std::string href = out;
    free(out);
    return href;
}

} // namespace eng
