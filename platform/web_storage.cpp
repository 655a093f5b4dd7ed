/*
 * Mounts the browser's IndexedDB over the data folder through Emscripten's IDBFS, loads the folder
 * once, and writes it back on request. Progress is kept in a JavaScript object on Module, which
 * the C++ side reads as an enum. Builds other than Emscripten get stubs that report the storage as
 * ready.
 */
#include "platform/web_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// States: 0 reading, 1 ready, 2 refused. A browser without IndexedDB, or one that throws on opening it,
// leaves the folder in memory.
EM_JS(void, quelbrin_mount_storage, (const char* folder), {
    var dir = UTF8ToString(folder);
    var storage = {state: 0, busy: false, again: false};
    Module.quelbrinStorage = storage;
    try {
        // The folder is created before anything can fail, so even a browser that refuses storage
        // leaves a usable in-memory folder.
        FS.mkdirTree(dir);
        if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        storage.state = 2;
        return;
    }
    FS.syncfs(true, function(err) { storage.state = err ? 2 : 1; });
});

EM_JS(int, quelbrin_storage_state, (), {
    return Module.quelbrinStorage ? Module.quelbrinStorage.state : 2;
});

EM_JS(void, quelbrin_sync_storage, (), {
    var storage = Module.quelbrinStorage;
    if (!storage || storage.state != 1) return;
    if (storage.busy) {
        // A write requested during another write becomes one more write after it, however many
        // requests arrive in the meantime.
        storage.again = true;
        return;
    }
    var write = function() {
        storage.busy = true;
        storage.again = false;
        FS.syncfs(false, function(err) {
            storage.busy = false;
            if (err) {
                // A failed write marks the storage refused, and later syncs then do nothing.
                storage.state = 2;
                return;
            }
            if (storage.again) write();
        });
    };
    write();
});

namespace quelbrin {

namespace {
bool g_refusalTold = false;
}

void MountWebStorage() { quelbrin_mount_storage(kWebDataFolder); }

WebStorageState WebStorage() {
    const int state = quelbrin_storage_state();
    // Any state other than 0 or 1 reads as refused.
    return state == 0 ? WebStorageState::Loading : state == 1 ? WebStorageState::Ready : WebStorageState::Refused;
}

void SyncWebStorage() { quelbrin_sync_storage(); }

bool TakeWebStorageRefusal() {
    if (g_refusalTold || WebStorage() != WebStorageState::Refused) return false;
    g_refusalTold = true;
    return true;
}

}  // namespace quelbrin

#else

namespace quelbrin {
// The desktop keeps its folder on disk: nothing to mount or write back.
void MountWebStorage() {}
WebStorageState WebStorage() { return WebStorageState::Ready; }
void SyncWebStorage() {}
bool TakeWebStorageRefusal() { return false; }
}  // namespace quelbrin

#endif
