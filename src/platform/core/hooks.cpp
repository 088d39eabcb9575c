/*
 * Keeps a chain of functions for each hook id, sorted from high priority to low, and passes a data
 * pointer through it. The table has no lock, so calls must not overlap across threads.
 */
#include "platform/core/hooks.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct HookEntry {
    HookFunction function;
    TObject* context;
    int priority;
};

struct HookTable {
    std::map<int, std::vector<HookEntry>> chains;
    int nextId = 1000;
};

HookTable& Table() {
    static HookTable table;
    return table;
}

}  // namespace

int AllocHookId() {
    return Table().nextId++;
}

void AddHook(int id, HookFunction function, TObject* context, int priority) {
    auto& chain = Table().chains[id];
    // After every entry of equal or higher priority.
    auto at = std::find_if(chain.begin(), chain.end(),
                           [priority](const HookEntry& e) { return e.priority < priority; });
    // Adding priority 5 to a chain of 10, 0, 0 puts it second; another 0 goes last.
    chain.insert(at, HookEntry{function, context, priority});
}

void RemoveHook(int id, HookFunction function, TObject* context) {
    auto found = Table().chains.find(id);
    if (found == Table().chains.end()) return;
    auto& chain = found->second;
    // Removes only the first match, so a function added twice needs two removals.
    auto at = std::find_if(chain.begin(), chain.end(), [&](const HookEntry& e) {
        return e.function == function && e.context == context;
    });
    if (at != chain.end()) chain.erase(at);
}

TObject* RunHooks(int id, TObject* data) {
    auto found = Table().chains.find(id);
    if (found == Table().chains.end()) return data;
    // A snapshot, so that a function may add or remove hooks while the chain runs.
    const std::vector<HookEntry> chain = found->second;
    // Each function receives what the one before it returned, and the last result goes to the
    // caller.
    for (const HookEntry& entry : chain) data = entry.function(id, data, entry.context);
    return data;
}
