#pragma once

#include <glm/glm.hpp>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace platform {

enum class WindowStatus { Ok, NoDisplay, Failed };

struct WindowSettings {
    std::string title = "Menagerie";
    int width = 1280;
    int height = 720;
    bool hidden = false;  // render off screen (tests, screenshots)
    bool vsync = true;
    bool fullscreen = false;
    // Samples per pixel for smooth edges; on a driver without them, or a software rasteriser, the window
    // opens without.
    int samples = 4;
};

// An SDL window with an OpenGL 3.3 core context, resizable and high-DPI aware.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Ok, NoDisplay (no display server, or SDL cannot reach it), or Failed (a display but no usable GL);
    // Error() says why.
    WindowStatus Open(const WindowSettings& settings);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Window points, SDL's coordinates for mouse and touch events.
    glm::ivec2 Size() const;
    // Drawable pixels, which differ from window points on high-density displays.
    glm::ivec2 FramebufferSize() const;
    float PixelDensity() const;
    // Samples per pixel the window got (0 when it is not multisampled).
    int Samples() const { return samples_; }
    void ToggleFullscreen();
    bool IsFullscreen() const;
    void Swap();
    SDL_Window* Handle() const { return window_; }

private:
    bool CreateWithSamples(const WindowSettings& settings, int samples);
    void DestroyWindowAndContext();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    int samples_ = 0;
    std::string error_;
};

}  // namespace platform
