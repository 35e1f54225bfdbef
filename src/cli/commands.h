#pragma once

#include "cli/invocation.h"

// The commands; each gives the exit status.
namespace varnelle {

int RunList(const Invocation& run);
int RunShow(const Invocation& run);
int RunSearch(const Invocation& run);
int RunAdd(const Invocation& run);
int RunEdit(const Invocation& run);
int RunRemove(const Invocation& run);
int RunChangePassword(const Invocation& run);
int RunExport(const Invocation& run);
int RunImport(const Invocation& run);
int RunMerge(const Invocation& run);
int RunCheck(const Invocation& run);
int RunHistory(const Invocation& run);
int RunRestore(const Invocation& run);

}  // namespace varnelle
