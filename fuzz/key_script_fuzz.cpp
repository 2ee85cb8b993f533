// Key scripts of the headless runner: any text is parsed or refused with a message, and what is
// parsed stays within the script's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/keyscript.h"
#include "platform/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    vpc::KeyScript script;
    std::string error;
    if (!vpc::ParseKeyScript(text, script, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const uint64_t latest = vpc::TicksToNs(static_cast<uint64_t>(vpc::kMaxScriptNumber) + 1);
    for (const vpc::ScriptScan& s : script.scans)
        if (s.at > latest) std::abort();
    return 0;
}
