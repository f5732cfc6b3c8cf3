/*
 * Opens libmpv at run time and defines its C functions under their own names, so callers use them
 * as if they were linked. The first load() runs open(), which looks up every listed function and
 * fills a table of pointers; the definitions at the end pass each call on through that table.
 * preload() starts the same work early on a pool thread. Only mpv_create and mpv_error_string load
 * the library themselves, so the other functions need an mpv_create that succeeded before them.
 */
#include "mpv/mpv_library.h"

#include "mpv/log_categories.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QThreadPool>
#include <atomic>
#include <dlfcn.h>
#include <mpv/client.h>
#include <mpv/render.h>
#include <mutex>
#include <string>

// Every function of the API the program calls, by name.
#define CORVANEL_MPV_FUNCTIONS(X)                                                                            \
    X(mpv_error_string)                                                                                      \
    X(mpv_free)                                                                                              \
    X(mpv_create)                                                                                            \
    X(mpv_initialize)                                                                                        \
    X(mpv_terminate_destroy)                                                                                 \
    X(mpv_free_node_contents)                                                                                \
    X(mpv_set_option_string)                                                                                 \
    X(mpv_command)                                                                                           \
    X(mpv_command_ret)                                                                                       \
    X(mpv_command_async)                                                                                     \
    X(mpv_set_property)                                                                                      \
    X(mpv_set_property_async)                                                                                \
    X(mpv_set_property_string)                                                                               \
    X(mpv_get_property)                                                                                      \
    X(mpv_get_property_string)                                                                               \
    X(mpv_observe_property)                                                                                  \
    X(mpv_unobserve_property)                                                                                \
    X(mpv_request_log_messages)                                                                              \
    X(mpv_wait_event)                                                                                        \
    X(mpv_set_wakeup_callback)                                                                               \
    X(mpv_render_context_create)                                                                             \
    X(mpv_render_context_set_update_callback)                                                                \
    X(mpv_render_context_render)                                                                             \
    X(mpv_render_context_free)

namespace {

// One pointer for each listed function. The type comes from the declaration in the mpv headers, so
// a slot cannot disagree with the function it stands for. For mpv_free the macro gives:
// decltype(&::mpv_free) mpv_free = nullptr;
struct Api {
#define CORVANEL_MPV_SLOT(name) decltype(&::name) name = nullptr;
    CORVANEL_MPV_FUNCTIONS(CORVANEL_MPV_SLOT)
#undef CORVANEL_MPV_SLOT
};

// Guards api and loaded: both are written only inside open(), which runs once under this flag, and
// load() reads the outcome after that run has ended. That is why loaded can be a plain bool.
std::once_flag opened;
// Separate from the flag above: it records that a preload was queued, not that the library was
// opened.
std::atomic_flag preloadAsked;
Api api;
bool loaded = false;

// The library of the API version the program was built against.
std::string libraryName() {
    // The major version sits above the low 16 bits: for version 2.1, 131073 >> 16 is 2, which
    // gives "libmpv.so.2". A library with another major version is not tried.
    return "libmpv.so." + std::to_string(MPV_CLIENT_API_VERSION >> 16);
}

// Leaves loaded false on any failure. A plain return still counts as done for call_once, so a
// failed opening is not tried again while the program runs. After success the library stays open,
// because api keeps pointing into it.
void open() {
    const std::string name = libraryName();
    QElapsedTimer clock;
    clock.start();
    // RTLD_NOW makes unresolved symbols fail here instead of at some later call. RTLD_LOCAL keeps
    // the library's names out of the global lookup, where this program has functions of the same
    // names.
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qCWarning(lcMpvLibrary).noquote() << "[MpvLibrary] Cannot open" << QString::fromStdString(name + ":")
                                          << QString::fromLocal8Bit(dlerror());
        return;
    }
    // Filled on the side and copied to api only when complete, so a library that lacks one
    // function leaves no half-filled table.
    Api found;
// The lookup goes through the library's handle, so it finds libmpv's function and not the forward
// of the same name below. The return leaves open() itself: the first missing function is logged,
// the library is closed and the remaining names are not looked up.
#define CORVANEL_MPV_RESOLVE(fn)                                                                             \
    found.fn = reinterpret_cast<decltype(&::fn)>(dlsym(library, #fn));                                       \
    if (!found.fn) {                                                                                         \
        qCWarning(lcMpvLibrary).noquote()                                                                    \
            << "[MpvLibrary]" << QString::fromStdString(name) << "lacks" << #fn;                             \
        dlclose(library);                                                                                    \
        return;                                                                                              \
    }
    CORVANEL_MPV_FUNCTIONS(CORVANEL_MPV_RESOLVE)
#undef CORVANEL_MPV_RESOLVE
    api = found;
    loaded = true;
    qCDebug(lcMpvLibrary).noquote() << "[MpvLibrary] Opened" << QString::fromStdString(name) << "in"
                                    << clock.elapsed() << "ms";
}

} // namespace

namespace MpvLibrary {

// Threads that arrive while open() is running wait for it, then get the same answer. Later calls
// cost only the flag check.
bool load() {
    std::call_once(opened, open);
    return loaded;
}

// Returns at once; only the first call queues work. The result can be dropped because loaded keeps
// it, and a load() made meanwhile on another thread waits for this opening instead of starting a
// second one.
void preload() {
    if (!preloadAsked.test_and_set())
        QThreadPool::globalInstance()->start([] { load(); });
}

} // namespace MpvLibrary

// The API itself. Apart from mpv_create() and mpv_error_string(), every function
// takes a handle, a node or memory that only an opened library can have given.
extern "C" {

// Null when the library cannot be opened, the same answer mpv gives when it fails to create a
// handle, so one check by the caller covers both.
mpv_handle* mpv_create(void) {
    return MpvLibrary::load() ? api.mpv_create() : nullptr;
}

// Takes only a number, so a call does not prove that a library was opened; without the check it
// could go through a null pointer. The fallback is a literal and, like mpv's own texts, must not
// be freed.
const char* mpv_error_string(int error) {
    return MpvLibrary::load() ? api.mpv_error_string(error) : "libmpv could not be opened";
}

// The parameter and argument lists come in parentheses, so their commas do not split the macro's
// arguments. Returning a void call is valid C++, which lets one macro serve functions with and
// without a result: mpv_free becomes return api.mpv_free(data);
#define CORVANEL_MPV_FORWARD(result, name, parameters, arguments)                                            \
    result name parameters {                                                                                 \
        return api.name arguments;                                                                           \
    }

// Each forward needs its name in the function list at the top, or api has no such member and the
// build fails. A name added to the list needs a forward here before the program can call it.
CORVANEL_MPV_FORWARD(void, mpv_free, (void* data), (data))
CORVANEL_MPV_FORWARD(int, mpv_initialize, (mpv_handle * ctx), (ctx))
CORVANEL_MPV_FORWARD(void, mpv_terminate_destroy, (mpv_handle * ctx), (ctx))
CORVANEL_MPV_FORWARD(void, mpv_free_node_contents, (mpv_node * node), (node))
CORVANEL_MPV_FORWARD(int, mpv_set_option_string, (mpv_handle * ctx, const char* name, const char* data),
                     (ctx, name, data))
CORVANEL_MPV_FORWARD(int, mpv_command, (mpv_handle * ctx, const char** args), (ctx, args))
CORVANEL_MPV_FORWARD(int, mpv_command_ret, (mpv_handle * ctx, const char** args, mpv_node* result),
                     (ctx, args, result))
CORVANEL_MPV_FORWARD(int, mpv_command_async, (mpv_handle * ctx, uint64_t reply_userdata, const char** args),
                     (ctx, reply_userdata, args))
CORVANEL_MPV_FORWARD(int, mpv_set_property,
                     (mpv_handle * ctx, const char* name, mpv_format format, void* data),
                     (ctx, name, format, data))
CORVANEL_MPV_FORWARD(int, mpv_set_property_async,
                     (mpv_handle * ctx, uint64_t reply_userdata, const char* name, mpv_format format,
                      void* data),
                     (ctx, reply_userdata, name, format, data))
CORVANEL_MPV_FORWARD(int, mpv_set_property_string, (mpv_handle * ctx, const char* name, const char* data),
                     (ctx, name, data))
CORVANEL_MPV_FORWARD(int, mpv_get_property,
                     (mpv_handle * ctx, const char* name, mpv_format format, void* data),
                     (ctx, name, format, data))
CORVANEL_MPV_FORWARD(char*, mpv_get_property_string, (mpv_handle * ctx, const char* name), (ctx, name))
CORVANEL_MPV_FORWARD(int, mpv_observe_property,
                     (mpv_handle * mpv, uint64_t reply_userdata, const char* name, mpv_format format),
                     (mpv, reply_userdata, name, format))
CORVANEL_MPV_FORWARD(int, mpv_unobserve_property, (mpv_handle * mpv, uint64_t registered_reply_userdata),
                     (mpv, registered_reply_userdata))
CORVANEL_MPV_FORWARD(int, mpv_request_log_messages, (mpv_handle * ctx, const char* min_level),
                     (ctx, min_level))
CORVANEL_MPV_FORWARD(mpv_event*, mpv_wait_event, (mpv_handle * ctx, double timeout), (ctx, timeout))
CORVANEL_MPV_FORWARD(void, mpv_set_wakeup_callback, (mpv_handle * ctx, void (*cb)(void* d), void* d),
                     (ctx, cb, d))
CORVANEL_MPV_FORWARD(int, mpv_render_context_create,
                     (mpv_render_context * *res, mpv_handle* mpv, mpv_render_param* params),
                     (res, mpv, params))
CORVANEL_MPV_FORWARD(void, mpv_render_context_set_update_callback,
                     (mpv_render_context * ctx, mpv_render_update_fn callback, void* callback_ctx),
                     (ctx, callback, callback_ctx))
CORVANEL_MPV_FORWARD(int, mpv_render_context_render, (mpv_render_context * ctx, mpv_render_param* params),
                     (ctx, params))
CORVANEL_MPV_FORWARD(void, mpv_render_context_free, (mpv_render_context * ctx), (ctx))

#undef CORVANEL_MPV_FORWARD
}
