// SPDX-License-Identifier: MIT
// Preloaded (LD_PRELOAD) into a Qt program on the xcb platform by
// scripts/bench-startup.sh: ends the program as soon as it has put its first
// frame on a window it mapped, so that a count of its work covers its start
// and nothing after. A frame reaches a window through one of three requests
// of libxcb: a put of a shared-memory image, a put of a plain image, or a
// copy from a pixmap. The request is passed on first and the connection
// flushed, then the program ends.
//
// The few libxcb types are declared here as libxcb defines them, so that the
// probe needs no development package beyond the compiler.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <set>

namespace {

struct Connection; // xcb_connection_t
struct Cookie {    // xcb_void_cookie_t
    unsigned int sequence;
};
using Id = std::uint32_t; // windows, pixmaps, graphics contexts, segments

// The real function behind ours. libxcb-shm comes with Qt's xcb plugin,
// which is opened with its libraries kept out of the global scope, where
// RTLD_NEXT looks; it is then asked for by name, already loaded.
template <class Function> Function next(const char* name, const char* library = "libxcb.so.1") {
    void* function = dlsym(RTLD_NEXT, name);
    if (function == nullptr) {
        if (void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD))
            function = dlsym(handle, name);
    }
    if (function == nullptr) {
        static const char message[] = "firstframe: a function of libxcb is missing\n";
        (void)!write(2, message, sizeof message - 1);
        _exit(3);
    }
    return reinterpret_cast<Function>(function);
}

std::set<Id>& mappedWindows() {
    static std::set<Id> windows;
    return windows;
}

void mapped(Id window) {
    mappedWindows().insert(window);
}

// Ends the program once a frame has gone to a mapped window.
void drawnOn(Connection* c, Id target) {
    if (mappedWindows().count(target) == 0)
        return;
    static const auto flush = next<int (*)(Connection*)>("xcb_flush");
    flush(c);
    _exit(0);
}

} // namespace

extern "C" {

Cookie xcb_map_window(Connection* c, Id window) {
    static const auto real = next<Cookie (*)(Connection*, Id)>("xcb_map_window");
    mapped(window);
    return real(c, window);
}

Cookie xcb_map_window_checked(Connection* c, Id window) {
    static const auto real = next<Cookie (*)(Connection*, Id)>("xcb_map_window_checked");
    mapped(window);
    return real(c, window);
}

Cookie xcb_shm_put_image(Connection* c, Id drawable, Id gc, std::uint16_t totalWidth,
                         std::uint16_t totalHeight, std::uint16_t srcX, std::uint16_t srcY,
                         std::uint16_t srcWidth, std::uint16_t srcHeight, std::int16_t dstX,
                         std::int16_t dstY, std::uint8_t depth, std::uint8_t format,
                         std::uint8_t sendEvent, Id segment, std::uint32_t offset) {
    using Put = Cookie (*)(Connection*, Id, Id, std::uint16_t, std::uint16_t, std::uint16_t,
                           std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t, std::int16_t,
                           std::uint8_t, std::uint8_t, std::uint8_t, Id, std::uint32_t);
    static const auto real = next<Put>("xcb_shm_put_image", "libxcb-shm.so.0");
    const Cookie cookie = real(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth,
                               srcHeight, dstX, dstY, depth, format, sendEvent, segment, offset);
    drawnOn(c, drawable);
    return cookie;
}

Cookie xcb_put_image(Connection* c, std::uint8_t format, Id drawable, Id gc, std::uint16_t width,
                     std::uint16_t height, std::int16_t dstX, std::int16_t dstY,
                     std::uint8_t leftPad, std::uint8_t depth, std::uint32_t length,
                     const std::uint8_t* data) {
    using Put =
        Cookie (*)(Connection*, std::uint8_t, Id, Id, std::uint16_t, std::uint16_t, std::int16_t,
                   std::int16_t, std::uint8_t, std::uint8_t, std::uint32_t, const std::uint8_t*);
    static const auto real = next<Put>("xcb_put_image");
    const Cookie cookie =
        real(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, length, data);
    drawnOn(c, drawable);
    return cookie;
}

Cookie xcb_copy_area(Connection* c, Id source, Id target, Id gc, std::int16_t srcX,
                     std::int16_t srcY, std::int16_t dstX, std::int16_t dstY, std::uint16_t width,
                     std::uint16_t height) {
    using Copy = Cookie (*)(Connection*, Id, Id, Id, std::int16_t, std::int16_t, std::int16_t,
                            std::int16_t, std::uint16_t, std::uint16_t);
    static const auto real = next<Copy>("xcb_copy_area");
    const Cookie cookie = real(c, source, target, gc, srcX, srcY, dstX, dstY, width, height);
    drawnOn(c, target);
    return cookie;
}

} // extern "C"
