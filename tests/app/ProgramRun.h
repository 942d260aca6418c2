#pragma once
// Runs a shell command line (its standard error sent to `errFile` by the line itself) and
// gives its exit status, its standard output and what it wrote to `errFile`.
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "engine/TempResources.h"

namespace apptest {

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

inline ProgramRun RunCommand(const std::string& cmd, const std::string& errFile) {
    ProgramRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = enginetest::ReadFile(errFile);
    return r;
}

}  // namespace apptest
