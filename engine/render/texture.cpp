#include "engine/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/display.h"

namespace engine {
namespace {
// Never destroyed: textures held by other static caches (the sprite index) die during
// static destruction in an order no one controls, and each of them unregisters here.
std::vector<Texture*>& Live() {
    static auto* live = new std::vector<Texture*>;
    return *live;
}
uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}
std::unordered_map<std::string, std::shared_ptr<Texture>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Texture>> cache;
    return cache;
}

std::atomic<long long> g_decodedPixels = 0;

/// A file's pixels, counted for the decode statistics (any thread).
Picture Decode(const std::string& path) {
    Picture p = Picture::Load(path);
    g_decodedPixels += static_cast<long long>(p.width()) * p.height();
    return p;
}

}  // namespace

/// One file decoded ahead: queued, then taken by a worker (or by the drawing thread, which
/// needs it before any worker got to it).
struct TextureDecodeJob {
    std::string path;
    std::promise<Picture> promise;
    std::future<Picture> pixels = promise.get_future();
};

namespace {

/// The threads that decode sheets ahead. Sheets decoded at once: the main thread keeps a
/// core for building the scene, and a few sheets in flight already hide one another.
/// Jobs run in the order they came; one still queued can be taken back (Withdraw).
class DecodePool {
  public:
    using Job = std::shared_ptr<TextureDecodeJob>;
    ~DecodePool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    /// False when no thread can be had (the job is not queued then).
    bool Submit(Job job) {
        std::lock_guard lock(mutex_);
        const size_t most = static_cast<size_t>(
            std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4));
        if (threads_.size() < std::min(most, queue_.size() + busy_ + 1)) {
            try {
                threads_.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                if (threads_.empty()) return false;
            }
        }
        queue_.push_back(std::move(job));
        wake_.notify_one();
        return true;
    }
    /// Waits until every job queued so far is done.
    void Finish() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    }
    /// Takes the job back when no worker has started it; false when one has.
    bool Withdraw(const Job& job) {
        std::lock_guard lock(mutex_);
        auto it = std::find(queue_.begin(), queue_.end(), job);
        if (it == queue_.end()) return false;
        queue_.erase(it);
        if (busy_ == 0 && queue_.empty()) idle_.notify_all();
        return true;
    }

  private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            ++busy_;
            lock.unlock();
            job->promise.set_value(Decode(job->path));
            job.reset();  // pixels nobody waits for any more go here, off the main thread
            lock.lock();
            --busy_;
            if (busy_ == 0 && queue_.empty()) idle_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<std::thread> threads_;
    size_t busy_ = 0;
    bool stop_ = false;
};

DecodePool& Pool() {
    static DecodePool pool;
    return pool;
}

long long g_staleCheckFrame = -1;
/// DecodeHeldAfterFirstFrameOf: the scene asked for, and (once loaded) the frame of its
/// first draw (-1 before it; the held sheets start decoding at the next frame's).
std::string g_laterScene;
bool g_laterDue = false;
long long g_laterFirstFrame = -1;

SDL_Texture* Upload(SDL_Renderer* r, const Picture& p) {
    if (!r || p.empty()) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, p.surface());
    if (!t) {
        Log::Warning(Str("Texture: upload failed: ", SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(
        t, Display::LinearFiltering() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}
}  // namespace

void Texture::SdlDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

Texture::Texture(Kind kind, std::string name)
    : kind_(kind), name_(std::move(name)), serial_(NextSerial()) {
    Live().push_back(this);
}

Texture::~Texture() { std::erase(Live(), this); }

std::shared_ptr<Texture> Texture::Load(const std::string& path, int knownWidth, int knownHeight) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    WatchSceneLoads();
    // With the size known the file is decoded when first drawn, display or not: a scene
    // asks for many sheets it may never show (and a headless run draws one frame).
    if (knownWidth > 0 && knownHeight > 0) {
        std::shared_ptr<Texture> t(new Texture(Kind::File, path));
        t->width_ = knownWidth;
        t->height_ = knownHeight;
        cache.emplace(path, t);
        return t;
    }
    // Read once for the size (and upload at once when a display is open).
    Picture pixels = Decode(path);
    if (pixels.empty()) return nullptr;
    std::shared_ptr<Texture> t(new Texture(Kind::File, path));
    t->width_ = pixels.width();
    t->height_ = pixels.height();
    if (Display::IsOpen()) {
        t->handle_.reset(Upload(Display::SdlRenderer(), pixels));
        t->generation_ = Display::Generation();
    }
    cache.emplace(path, t);
    return t;
}

std::shared_ptr<Texture> Texture::FromPicture(Picture picture, std::string name) {
    std::shared_ptr<Texture> t(new Texture(Kind::Pixels, std::move(name)));
    t->width_ = picture.width();
    t->height_ = picture.height();
    t->pixels_ = std::move(picture);
    return t;
}

std::shared_ptr<Texture> Texture::CreateTarget(int w, int h, std::string name) {
    std::shared_ptr<Texture> t(new Texture(Kind::Target, std::move(name)));
    t->width_ = std::max(w, 1);
    t->height_ = std::max(h, 1);
    return t;
}

void Texture::ClearCache() { Cache().clear(); }

void Texture::ReleaseUnreferenced() {
    for (auto& [path, t] : Cache()) {
        if (t.use_count() != 1) continue;
        if (t->handle_) t->Release();
        t->DropPending();  // decoded ahead for nothing
    }
}

std::vector<std::string> Texture::HeldFiles() {
    std::vector<std::string> out;
    for (auto& [path, t] : Cache())
        if (t.use_count() != 1 && t->kind_ == Kind::File) out.push_back(path);
    std::sort(out.begin(), out.end());
    return out;
}

void Texture::WatchSceneLoads() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    static const int key = 0;
    // After a scene load the sheets only the old scene showed go (the next scene to show
    // one decodes it again): a race holds no menu or garage sheets.
    SceneManager::sceneLoaded.Add(&key, [](const Scene& scene) {
        ReleaseUnreferenced();
        g_laterDue = !g_laterScene.empty() && scene.name == g_laterScene;
        if (!g_laterDue) {
            PrefetchHeld();
            return;
        }
        g_laterScene.clear();
        g_laterFirstFrame = -1;
    });
}

void Texture::DecodeHeldAfterFirstFrameOf(const std::string& sceneName) {
    WatchSceneLoads();
    g_laterScene = sceneName;
}

void Texture::PrefetchLaterIfDue() {
    if (!g_laterDue) return;
    if (g_laterFirstFrame < 0) {
        g_laterFirstFrame = Time::frameCount;
    } else if (Time::frameCount > g_laterFirstFrame) {
        g_laterDue = false;
        PrefetchHeld();
    }
}

void Texture::PrefetchHeld() {
#ifndef __EMSCRIPTEN__  // a browser's main thread must not wait for a worker it starts
    // A headless run draws its screenshot frame alone: sheets decoded ahead would sit in
    // memory for the whole run.
    if (!Display::IsOpen() || !Display::drawEveryFrame) return;
    std::vector<Texture*> due;
    for (auto& [path, t] : Cache()) {
        if (t.use_count() == 1 || t->kind_ != Kind::File || t->pending_) continue;
        if (t->generation_ == Display::Generation()) continue;  // on this display (or failed)
        due.push_back(t.get());
    }
    // The largest first: the few workers are done soonest that way, and a scene's large
    // pages (its backdrop, its panels) come before the small sheets of what it hides.
    std::sort(due.begin(), due.end(), [](const Texture* a, const Texture* b) {
        const long long pa = 1LL * a->width_ * a->height_, pb = 1LL * b->width_ * b->height_;
        return pa != pb ? pa > pb : a->name_ < b->name_;
    });
    for (Texture* t : due)
        if (!t->StartDecode()) return;  // no threads to be had: decoded when drawn
#endif
}

void Texture::DecodeAhead() {
#ifndef __EMSCRIPTEN__
    if (kind_ != Kind::File || pending_) return;
    if (generation_ != 0 && generation_ == Display::Generation()) return;  // on the display
    StartDecode();
#endif
}

void Texture::DropPending() {
    if (!pending_) return;
    Pool().Withdraw(pending_);  // a worker at it already finishes it and lets it go
    pending_.reset();
}

void Texture::FinishDecodes() { Pool().Finish(); }

bool Texture::StartDecode() {
    auto job = std::make_shared<TextureDecodeJob>();
    job->path = name_;
    if (!Pool().Submit(job)) return false;  // decoded when drawn, as without this
    pending_ = std::move(job);
    prefetchFrame_ = Time::frameCount;
    return true;
}

void Texture::DropStalePrefetches() {
    if (g_staleCheckFrame == Time::frameCount) return;
    g_staleCheckFrame = Time::frameCount;
    for (auto& [path, t] : Cache())
        if (t->pending_ && Time::frameCount - t->prefetchFrame_ > kPrefetchFrames) t->DropPending();
}

long long Texture::DecodedPixels() { return g_decodedPixels; }
void Texture::ResetDecodeStats() { g_decodedPixels = 0; }

void Texture::Release() {
    grey_.reset();
    handle_.reset();
    generation_ = 0;
}

void Texture::ReleaseAll() {
    for (Texture* t : Live()) t->Release();
}

Picture Texture::SourcePixels() {
    switch (kind_) {
        case Kind::File:
            if (std::shared_ptr<TextureDecodeJob> job = std::move(pending_)) {
                // Not started yet (workers busy with other sheets): decoded here at once.
                if (Pool().Withdraw(job)) return Decode(name_);
                return job->pixels.get();
            }
            return Decode(name_);
        case Kind::Pixels:
            return pixels_.Clone();
        case Kind::Target:
            break;
    }
    return {};
}

SDL_Texture* Texture::Handle() {
    if (!Display::IsOpen()) return nullptr;
    PrefetchLaterIfDue();
    DropStalePrefetches();
    // One attempt per display: a file that failed to load is not read again every frame.
    if (generation_ == Display::Generation()) return handle_.get();
    Release();
    generation_ = Display::Generation();
    SDL_Renderer* r = Display::SdlRenderer();
    if (kind_ == Kind::Target) {
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!t) {
            Log::Warning(Str("Texture: cannot create a render target: ", SDL_GetError()));
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(
            t, Display::LinearFiltering() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        // Fresh targets hold garbage on some drivers: clear once.
        SDL_Texture* old = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, t);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_SetRenderTarget(r, old);
        handle_.reset(t);
    } else {
        if (kind_ == Kind::Pixels)
            handle_.reset(Upload(r, pixels_));
        else
            handle_.reset(Upload(r, SourcePixels()));
    }
    return handle_.get();
}

SDL_Texture* Texture::GreyHandle() {
    if (!Handle()) return nullptr;
    if (grey_) return grey_.get();
    Picture source = kind_ == Kind::Target ? ReadPixels() : SourcePixels();
    grey_.reset(Upload(Display::SdlRenderer(), source.Greyscale()));
    return grey_.get();
}

void Texture::Update(Picture picture) {
    if (kind_ != Kind::Pixels) return;
    width_ = picture.width();
    height_ = picture.height();
    pixels_ = std::move(picture);
    serial_ = NextSerial();
    Release();
}

Picture Texture::ReadPixels() {
    if (kind_ == Kind::Pixels) return pixels_.Clone();
    SDL_Texture* t = Handle();
    if (!t) return kind_ == Kind::File ? SourcePixels() : Picture{};
    if (kind_ == Kind::File) return SourcePixels();
    SDL_Renderer* r = Display::SdlRenderer();
    Picture out(width_, height_);
    SDL_Texture* old = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, t);
    SDL_Surface* s = out.surface();
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0)
        Log::Warning(Str("Texture: read back failed: ", SDL_GetError()));
    SDL_SetRenderTarget(r, old);
    return out;
}

}  // namespace engine
