/*
 * Opens and closes an SDL window with its OpenGL context and answers questions about its size and
 * state. Open checks for a display, starts SDL's video part, then lets CreateWithSamples build the
 * window and context, a second time without multisampling if need be. Close undoes this in reverse
 * and may be called at any stage, because the handles and videoStarted_ record what exists. The
 * size and fullscreen methods also accept a closed window.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/render/Gl.h"

namespace platform {

namespace {

// Mesa's llvmpipe and softpipe, and SwiftShader.
bool SoftwareRenderer() {
    // Needs a current context, which CreateWithSamples leaves behind. A null name becomes an empty
    // string and counts as hardware.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"}) {
        if (renderer.find(software) != std::string::npos)
            return true;
    }
    return false;
}

bool DisplayConfigured() {
#if defined(__linux__)
    // Without either variable SDL would only fail after a slow probe; say so at once.
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#else
    // Elsewhere the answer is left to SDL_InitSubSystem.
    return true;
#endif
}

}  // namespace

Window::~Window() {
    Close();
}

WindowStatus Window::Open(const WindowSettings& settings) {
    // Opening again replaces the earlier window instead of leaking it.
    Close();
    if (!DisplayConfigured()) {
        error_ = "no display (DISPLAY is not set)";
        return WindowStatus::NoDisplay;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no display (") + SDL_GetError() + ")";
        return WindowStatus::NoDisplay;
    }
    // Set just after a successful start, so that Close pairs one SDL_QuitSubSystem with it and
    // makes no such call after a failed start.
    videoStarted_ = true;
    // Multisampled first; some drivers have no such visual or context, so try again without. A software
    // rasteriser pays several times the frame for it, so it gets a window without.
    bool opened = settings.samples > 1 && CreateWithSamples(settings, settings.samples);
    // The renderer's name can be read only once a context exists, hence open, look and reopen.
    // With samples 4 on llvmpipe the first window is destroyed and a second one made with 0; with
    // samples 1 or less the first attempt is skipped.
    if (opened && SoftwareRenderer()) {
        DestroyWindowAndContext();
        opened = false;
    }
    if (!opened && !CreateWithSamples(settings, 0)) {
        // Close leaves error_ alone, so the reason set by CreateWithSamples is still there for
        // Error().
        Close();
        return WindowStatus::Failed;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (settings.vsync) {
        // An interval of -1 asks for adaptive vsync, and a non-zero result means it was refused.
        if (SDL_GL_SetSwapInterval(-1) != 0)
            SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return WindowStatus::Ok;
}

bool Window::CreateWithSamples(const WindowSettings& settings, int samples) {
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Written out even when zero, because SDL keeps attributes between attempts: a retry after 4
    // samples would otherwise ask for them again. A request for 4 sets 1 and 4, a request for 0
    // sets 0 and 0.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // The desktop variant covers the screen at the desktop's resolution and does not switch the
    // display mode.
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // The message is taken before the cleanup, whose SDL calls could replace it.
        error_ = std::string("no OpenGL 3.3 or WebGL 2 context: ") + SDL_GetError();
        DestroyWindowAndContext();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    int buffers = 0;
    // Samples() reports what the context got, not what was asked for, and stays 0 when there is no
    // multisample buffer.
    samples_ = 0;
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 && buffers > 0)
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
    return true;
}

void Window::DestroyWindowAndContext() {
    // The context goes before the window it was made for. Resetting both handles to null lets a
    // second call pass without effect.
    if (context_)
        SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_)
        SDL_DestroyWindow(window_);
    window_ = nullptr;
    samples_ = 0;
}

void Window::Close() {
    DestroyWindowAndContext();
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

glm::ivec2 Window::Size() const {
    int width = 0, height = 0;
    if (window_)
        SDL_GetWindowSize(window_, &width, &height);
    return {width, height};
}

glm::ivec2 Window::FramebufferSize() const {
    int width = 0, height = 0;
    if (window_)
        SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

float Window::PixelDensity() const {
    if (!window_)
        return 1.0f;
    int points = 0, height = 0;
    SDL_GetWindowSize(window_, &points, &height);
    // A drawable 2560 pixels wide in a window of 1280 points gives 2. A width of 0 falls back to 1
    // rather than dividing by zero.
    return points > 0 ? static_cast<float>(FramebufferSize().x) / static_cast<float>(points) : 1.0f;
}

void Window::ToggleFullscreen() {
    // A flag value of 0 returns to a normal window.
    if (window_)
        SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::IsFullscreen() const {
    return window_ &&
           (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::Swap() {
    if (window_)
        SDL_GL_SwapWindow(window_);
}

}  // namespace platform
