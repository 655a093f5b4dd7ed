// The floor the game's own footprint is measured against: the least an SDL2 program showing a
// 640 x 480 scene can do, one full-window blended layer drawn and presented 60 times a second, for a
// given number of seconds (forever without one). Built with the benchmarks, never installed.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quelbrin-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* layer =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 640, 480) : nullptr;
    if (!layer) {
        std::fprintf(stderr, "quelbrin-floor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // A half-transparent gradient, so the blend has real work to do.
    static Uint32 pixels[640 * 480];
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            pixels[y * 640 + x] = 0x80000000u | static_cast<Uint32>(x * 255 / 639) << 16 | static_cast<Uint32>(y * 255 / 479);
    SDL_UpdateTexture(layer, nullptr, pixels, 640 * 4);
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);

    const Uint64 rate = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 frame = rate / 60;
    Uint64 due = start;
    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, layer, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        due += frame;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / rate));
        else due = now;
        if (seconds > 0 && static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(rate) >= seconds)
            running = false;
    }
    SDL_DestroyTexture(layer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
