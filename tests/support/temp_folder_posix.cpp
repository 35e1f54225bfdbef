/*
 * Makes the test folder with mkdtemp, which fills in the XXXXXX of the name in place and creates
 * the folder. Runs a body in a forked child, which can first drop root.
 */
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "support/temp_folder.h"

namespace varnelle::test {

TempFolder::TempFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "store-test-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = name;
}

int RunInChild(const std::function<int()>& body, bool unprivileged) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (unprivileged && ::geteuid() == 0) {
      constexpr gid_t kNobodyGroup = 65534;
      constexpr uid_t kNobodyUser = 65534;
      // setgroups and setgid come before setuid, since after setuid the child may no longer change
      // its groups; exit status 250 marks a failed drop.
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyGroup) != 0 ||
          ::setuid(kNobodyUser) != 0) {
        ::_exit(250);
      }
    }
    ::_exit(body());
  }
  int status = 0;
  // A child killed by a signal gives -1.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace varnelle::test
