// DOS names as programs pass them: parsed as 8.3 names, located on the drives, and opened,
// and created through the DOS layer; none may reach outside its drive's folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/dos.h"
#include "platform/dos_names.h"
#include "platform/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 300) return 0;
    const std::string name(reinterpret_cast<const char*>(data), size);
    std::string canonical;
    if (vpc::ParseDosName83(name, canonical) && canonical.size() > 12) std::abort();
    fuzz::RunInGraphics("SVGA256", [&] {
        const vpc::DosLocation place = vpc::LocateDosName(vpc::Pc(), name);
        if (place.error == 0 && !place.isProgram) {
            const auto inside = std::filesystem::path(place.hostPath).lexically_relative(place.folder);
            if (inside.empty() || inside.begin()->string() == ".." || std::distance(inside.begin(), inside.end()) != 1)
                std::abort();
        }
        vpc::DosFile f;
        vpc::Assign(f, name);
        if (vpc::Reset(f, 1)) vpc::Close(f);
        // Only names of the FZ*.* kind are written, so the package's files stay as they are.
        if (canonical.rfind("FZ", 0) == 0) {
            vpc::DosFile w;
            vpc::Assign(w, name);
            if (vpc::Rewrite(w, 1)) {
                uint8_t b = 1;
                vpc::BlockWrite(w, &b, 1);
                vpc::Close(w);
            }
        }
    }, 10);
    return 0;
}
