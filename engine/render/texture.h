#pragma once
// A picture on the GPU side of the display's renderer (an SDL_Texture), shared by every
// sprite cut from it.
//
// Textures outlive displays: a texture loaded from a file (or made from a Picture) is
// uploaded when first drawn and uploaded again after the display was closed and opened
// anew (tests open many displays). Render targets lose their contents then. Without an
// open display a texture still knows its size, so sprites and layout work headless.
//
// Files are cached by path: two Loads of one path give the same texture.
//
// A file is decoded when first drawn. Where every frame is drawn (a window, not a headless
// run), the sheets that a freshly loaded scene holds are decoded ahead on worker threads
// right after its load, so its first frame waits for the slowest sheet rather than for
// all of them in a row; decoded pixels that no draw took within kPrefetchFrames are
// dropped again (a sheet held for a panel that never opens is decoded when it does).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/picture.h"

struct SDL_Texture;

namespace engine {

struct TextureDecodeJob;  ///< texture.cpp: a file queued for a worker thread

class Texture {
  public:
    enum class Kind { File, Pixels, Target };

    /// The texture of a PNG file, cached by path; null (with a log line) when the file
    /// cannot be read. With the size given (an atlas index knows it) the file is not read
    /// until it is first drawn.
    static std::shared_ptr<Texture> Load(const std::string& path, int knownWidth = 0,
                                         int knownHeight = 0);
    /// A texture showing `picture` (the pixels are kept to upload again after a display
    /// change). Not cached.
    static std::shared_ptr<Texture> FromPicture(Picture picture, std::string name = "picture");
    /// A render target of w x h pixels (cleared to transparent black).
    static std::shared_ptr<Texture> CreateTarget(int w, int h, std::string name = "target");
    /// Forgets the path cache (textures still held stay alive).
    static void ClearCache();
    /// Drops the GPU copy of every file texture that nothing but the cache holds (no sprite
    /// of it is in use); it is decoded again when drawn. Runs after every scene load.
    static void ReleaseUnreferenced();
    /// The paths of the file textures that something besides the cache holds (a sprite in
    /// use): what a scene load decodes ahead where every frame is drawn. Sorted.
    static std::vector<std::string> HeldFiles();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    /// Unique among all textures ever made, and new after every Update: two draws that name
    /// the same serial show the same pixels (a freed texture's address may be reused).
    uint64_t contentSerial() const { return serial_; }

    /// The SDL texture for the open display, uploading it when needed; null when no
    /// display is open or the upload failed.
    SDL_Texture* Handle();
    /// File textures: starts decoding the pixels on a worker thread now, for a draw that
    /// comes soon (a display may still be opening). Nothing happens when they are on the
    /// display already or on their way; pixels no draw takes within kPrefetchFrames go.
    void DecodeAhead();
    /// A greyscale copy for the grey material effect (made on first use).
    SDL_Texture* GreyHandle();
    /// Replaces the pixels of a Pixels texture (same or new size).
    void Update(Picture picture);
    /// Reads the pixels back (targets and uploaded textures); empty when not possible.
    Picture ReadPixels();

    /// Pixels decoded from files since the last ResetDecodeStats (benchmarks: load time
    /// against atlas area).
    static long long DecodedPixels();
    static void ResetDecodeStats();
    /// At the next load of the scene named `sceneName` (once), the sheets it holds start
    /// decoding ahead only after its first frame was drawn, not at the load: for a scene
    /// whose first frame's sheets were decoded ahead already (the main menu after the
    /// boot), so that the decodes of what it hides (closed panels) do not share the
    /// machine with that frame.
    static void DecodeHeldAfterFirstFrameOf(const std::string& sceneName);
    /// Waits until no file is being decoded ahead (and none is queued).
    static void FinishDecodes();

    /// Engine-internal: drops every SDL texture before the renderer goes away.
    static void ReleaseAll();

    /// Frames that pixels decoded ahead wait for their first draw before they are dropped.
    static constexpr long long kPrefetchFrames = 120;

  private:
    Texture(Kind kind, std::string name);
    struct SdlDeleter {
        void operator()(SDL_Texture* t) const;
    };
    using Handle_ = std::unique_ptr<SDL_Texture, SdlDeleter>;
    Picture SourcePixels();
    void Release();
    /// Starts the worker decode of a file texture (see DecodeAhead); false when no thread
    /// can be had.
    bool StartDecode();
    /// Lets the pixels decoded ahead go (and a decode no worker started yet).
    void DropPending();
    static void WatchSceneLoads();
    /// Starts decoding every file texture that something holds and that is not on the
    /// display yet (see the top of this file).
    static void PrefetchHeld();
    /// Runs the prefetch put off by DecodeHeldAfterFirstFrameOf once a later frame draws.
    static void PrefetchLaterIfDue();
    /// Drops decoded-ahead pixels older than kPrefetchFrames (at most once a frame).
    static void DropStalePrefetches();

    Kind kind_;
    std::string name_;  ///< path for files
    int width_ = 0, height_ = 0;
    Picture pixels_;  ///< Pixels kind: the source
    Handle_ handle_, grey_;
    uint64_t generation_ = 0;  ///< display generation the handles belong to
    uint64_t serial_ = 0;
    /// File kind: pixels being decoded ahead on a worker thread (or still waiting for
    /// one), asked for at frame prefetchFrame_.
    std::shared_ptr<TextureDecodeJob> pending_;
    long long prefetchFrame_ = 0;
};

}  // namespace engine
