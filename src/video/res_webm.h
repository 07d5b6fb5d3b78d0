// A WebM movie: VP8 pictures, with or without alpha, and Vorbis sound. It plays by the clock from its first Update.
#pragma once

#include <memory>

#include "foundation/geometry.h"
#include "res/res.h"

// Where a movie's sound goes. The application supplies it; without one, movies are silent.
class MovieSpeaker {
public:
    virtual ~MovieSpeaker() = default;
    // Plays these, channels interleaved, after those given before.
    virtual void Queue(std::span<const int16_t> samples) = 0;
    virtual void SetVolume(float volume) = 0;
};

class CResWebm : public CRes {
public:
    static constexpr int TYPE = RES_WBM;

    enum Transparency : int {
        OPAQUE_MOVIE = 0,
        ALPHA_BLENDED = 1,
        ALPHA_ADDED = 2,  // its light is added to the scene, as far as its alpha says
    };

    // `channels` is 1 or 2. It may answer null.
    using SpeakerFactory = std::unique_ptr<MovieSpeaker> (*)(int channels, int samplesPerSecond);
    static void SetSpeakerFactory(SpeakerFactory factory);

    CResWebm();
    ~CResWebm() override;

    // Stops the movie and forgets its settings: the next Demand starts from the beginning.
    void Dump() override;

    // Decodes up to the present, and answers whether that gave a new picture. `while (Update()) {}` always ends.
    // A movie that was left alone for a while goes on from where it stood.
    bool Update();
    // Whether the last picture has had its time. Never for a looping movie; always for one that is not loaded.
    bool Complete() const;
    // The picture being shown, from 0.
    int GetFrame() const;
    // Milliseconds until the next picture, or the end, is due; 0 or less when it is.
    int GetFrameWaitTime() const;
    // 0 x 0 while not loaded.
    CSize GetSize() const;

    void Render() const;

    void SetRenderRect(const CRect& rect) { m_settings.rect = rect; }
    void SetLooping(bool looping) { m_settings.looping = looping; }
    void SetTransparent(int transparency) { m_settings.transparency = transparency; }
    void SetGreyscale(bool grey) { m_settings.grey = grey; }
    // Repeats the picture over the render rectangle: a unit of it is so much of a picture. Below 0 mirrors.
    void SetTiling(float scaleX, float scaleY);
    void SetVolume(float volume);  // 0 to 1

protected:
    bool Parse(std::span<uint8_t> data) override;

private:
    struct Playback;

    struct Settings {
        CRect rect;
        bool looping = false;
        int transparency = OPAQUE_MOVIE;
        bool grey = false;
        bool tiled = false;
        float scaleX = 0;
        float scaleY = 0;
        float volume = 1;
    };

    Settings m_settings;
    std::unique_ptr<Playback> m_playback;
};
