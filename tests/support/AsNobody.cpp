/*
 * Forks a child that gives up root for nobody, runs body there and returns its exit status.
 */
#include "tests/support/AsNobody.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quarry::testing {

namespace {

constexpr uid_t Nobody = 65534;
constexpr int DropFailed = 254;

} // namespace

int runAsNobody(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        // Groups go first and the group before the user, since once the user is nobody the process
        // may no longer change them.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)) {
            _exit(DropFailed);
        }
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace quarry::testing
