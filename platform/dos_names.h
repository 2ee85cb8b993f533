// DOS names to host paths: drive prefixes, 8.3 names, lookup without regard to case, and the
// confinement of every name to its drive's folder (the rules are listed in dos.h).
#pragma once

#include <string>
#include <string_view>

namespace vpc {

struct Machine;

struct DosLocation {
    int error = 0;           // DOS error; 0 when the name stands for a place
    bool isProgram = false;  // a program of this executable on the current drive
    std::string folder;      // host folder of the drive
    std::string name;        // the 8.3 name as written, without drive and "\"
    bool exists = false;     // a host entry of that name is in the folder
    bool isFile = false;     // ... and it is a regular file
    std::string hostPath;    // the existing entry, or the folder joined with name
};

// The canonical form of a single 8.3 name ("NAME." becomes "NAME"), or false when the text is
// not one.
bool ParseDosName83(std::string_view text, std::string& canonical);

DosLocation LocateDosName(const Machine& m, std::string_view dosName);

}  // namespace vpc
