/*
 * Runs each ad as a small state machine fed by a queue of timed events. Requests and card changes
 * go through post(), and frame() later hands the due events to deliver(), which updates the ad's
 * state and then calls its handler. An ad therefore becomes Loaded or Closed at delivery, not when
 * the cause occurs. showing_ holds the ad of the current card from openCard until its Closed event
 * is delivered, which keeps a second card from opening in between.
 */
#include "platform/Engine.h"
#include "platform/ads/AdViews.h"
#include "platform/ads/Ads.h"

#include <algorithm>
#include <random>

namespace eng {

namespace {
/// A rewarded video counts down this long before it rewards, unless a show time is set.
constexpr double kRewardCountdown = 5;
} // namespace

struct AdsSdk::Views {
    AdViews views;
    std::mt19937 rng{1}; ///< its own, so ads never change the game's random numbers
};

void Ad::load(const std::string& unitId) {
    // Loading again while a request is waiting queues a second answer. The first one delivered
    // settles the state and the other is dropped: with a latency of 1, loads at 0 and 0.4 are
    // settled at 1.0, and the answer due at 1.4 finds the ad no longer Loading.
    if (state_ == State::Destroyed || state_ == State::Showing) return;
    if (!unitId.empty()) unitId_ = unitId;
    state_ = State::Loading;
    sdk_.requestAnswer(shared_from_this());
}

void Ad::show() {
    // A banner just records the wish here, so show() may come before the answer; deliver() places
    // the strip once the ad is Loaded.
    if (kind_ == Kind::Banner) {
        bannerShown_ = true;
        sdk_.placeBanner(*this);
        return;
    }
    if (state_ != State::Loaded || kind_ == Kind::Native || sdk_.showing_) return;
    sdk_.openCard(shared_from_this());
}

void Ad::hide() {
    if (kind_ != Kind::Banner) return;
    bannerShown_ = false;
    sdk_.placeBanner(*this);
}

void Ad::destroy() {
    state_ = State::Destroyed;
    bannerShown_ = false;
    if (kind_ == Kind::Banner) sdk_.views_->views.removeBanner(this);
}

AdsSdk::AdsSdk(Engine& engine) : engine_(engine), views_(std::make_unique<Views>()) {
    registerAdPictures(engine.textures());
}

// Defined here because unique_ptr needs the complete Views type to delete it.
AdsSdk::~AdsSdk() = default;

double AdsSdk::now() const {
    // Unscaled: ads go on while the game is paused.
    return engine_.clock().realTime;
}

void AdsSdk::initialize(std::function<void()> done) {
    if (done) initDone_.push_back(std::move(done));
}

std::shared_ptr<Ad> AdsSdk::newInterstitial(const std::string& unitId) {
    // The constructor is private and open to AdsSdk as a friend, which make_shared is not.
    return std::shared_ptr<Ad>(new Ad(*this, Ad::Kind::Interstitial, unitId));
}

std::shared_ptr<Ad> AdsSdk::rewardedVideo() {
    if (!rewarded_) rewarded_ = std::shared_ptr<Ad>(new Ad(*this, Ad::Kind::RewardedVideo, ""));
    return rewarded_;
}

std::shared_ptr<Ad> AdsSdk::newBanner(const std::string& unitId, float width, float height) {
    auto ad = std::shared_ptr<Ad>(new Ad(*this, Ad::Kind::Banner, unitId));
    views_->views.bannerSize(ad.get(), width, height);
    return ad;
}

std::shared_ptr<Ad> AdsSdk::newNativeLoader(const std::string& unitId) {
    return std::shared_ptr<Ad>(new Ad(*this, Ad::Kind::Native, unitId));
}

void AdsSdk::post(const std::shared_ptr<Ad>& ad, AdEvent event, double delay, std::string message) {
    // The queue holds the ad weakly, so a waiting event does not keep a released ad alive.
    pending_.push_back({ad, event, std::move(message), now() + delay, engine_.clock().frame});
}

void AdsSdk::requestAnswer(const std::shared_ptr<Ad>& ad) {
    // The draw lies in [0, 1), so with the strict comparison a fill of 1 always gets an ad and 0
    // never does.
    const bool filled = std::uniform_real_distribution<double>(0, 1)(views_->rng) <
                        std::clamp(settings_.fill, 0.0, 1.0);
    if (filled)
        post(ad, AdEvent::Loaded, settings_.latency);
    else
        post(ad, AdEvent::FailedToLoad, settings_.latency, "No fill");
}

void AdsSdk::openCard(const std::shared_ptr<Ad>& ad) {
    showing_ = ad;
    ad->state_ = Ad::State::Showing;
    shownAt_ = now();
    rewardGiven_ = false;
    views_->views.openCard(engine_.scene(), *ad, [this] { closeCard(); });
    engine_.input().setCaptured(true);
    post(ad, AdEvent::Opened, 0);
    if (ad->kind_ == Ad::Kind::RewardedVideo) post(ad, AdEvent::Started, 0);
}

bool AdsSdk::cardShowing() const {
    return views_->views.cardUp();
}

// Between the close and the delivery of Closed, showing_ is still set but no card is up. Testing
// both makes a repeated call harmless, so Closed is posted once per card.
void AdsSdk::closeCard() {
    if (!showing_ || !views_->views.cardUp()) return;
    views_->views.closeCard();
    engine_.input().setCaptured(false);
    post(showing_, AdEvent::Closed, 0);
}

void AdsSdk::placeBanner(Ad& ad) {
    views_->views.showBanner(engine_.scene(), ad,
                             ad.bannerShown_ && ad.state_ == Ad::State::Loaded);
}

// With a show time of 2, a video posts Rewarded and then closes in the first frame at or past 2
// seconds; without one it rewards after 5 and stays up. A back press is taken before the reward is
// checked, so during the countdown it is used up without closing the card.
void AdsSdk::updateCard() {
    if (!showing_ || !views_->views.cardUp()) return;
    const double shown = now() - shownAt_;
    const bool timed = settings_.show >= 0;
    if (showing_->kind_ == Ad::Kind::RewardedVideo) {
        const double countdown = timed ? settings_.show : kRewardCountdown;
        if (!rewardGiven_ && shown >= countdown) {
            rewardGiven_ = true;
            post(showing_, AdEvent::Rewarded, 0);
        }
        views_->views.countdown(rewardGiven_ ? 0 : countdown - shown);
        if (rewardGiven_ && timed) closeCard();
    } else if (timed && shown >= settings_.show) {
        closeCard();
    }
    // The back key belongs to the card: it closes an interstitial, and a video once it has
    // rewarded.
    if (showing_ && views_->views.cardUp() && engine_.input().takeBack() &&
        (showing_->kind_ != Ad::Kind::RewardedVideo || rewardGiven_))
        closeCard();
}

// State changes come before the handler, so a handler may call show() on Loaded, or open another
// ad's card on Closed. The local pointer keeps the ad alive after showing_ is reset.
void AdsSdk::deliver(const Pending& p) {
    std::shared_ptr<Ad> ad = p.ad.lock();
    if (!ad || ad->state_ == Ad::State::Destroyed) return;
    switch (p.event) {
    case AdEvent::Loaded:
        if (ad->state_ != Ad::State::Loading) return;
        ad->state_ = Ad::State::Loaded;
        if (ad->kind_ == Ad::Kind::Native)
            ad->native_ = std::make_shared<NativeAd>(sampleNativeAd(served_++));
        if (ad->kind_ == Ad::Kind::Banner) placeBanner(*ad);
        break;
    case AdEvent::FailedToLoad:
        if (ad->state_ != Ad::State::Loading) return;
        ad->state_ = Ad::State::Failed;
        break;
    case AdEvent::Closed:
        ad->state_ = Ad::State::Closed;
        if (showing_ == ad) showing_.reset();
        break;
    default:
        break;
    }
    if (ad->handler_) ad->handler_(p.event, p.message);
}

void AdsSdk::frame() {
    if (!initDone_.empty()) {
        // The list is moved out first, so a callback may call initialize() again without
        // disturbing the loop.
        auto done = std::move(initDone_);
        initDone_.clear();
        for (auto& d : done)
            d();
    }
    updateCard();
    // Only what was asked for before this frame, so an event never comes inside its call.
    const long long frame = engine_.clock().frame;
    const double t = now();
    std::vector<Pending> due;
    // Due events leave the queue before delivery, because handlers may post new ones into
    // pending_.
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.issued >= frame || p.due > t + 1e-9) return false;
        due.push_back(p);
        return true;
    });
    // Stability keeps events with equal due times in posting order, such as Opened before Started.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (const Pending& p : due)
        deliver(p);
}

} // namespace eng
