#pragma once

#include <optional>

#include "cli/book_session.h"
#include "cli/invocation.h"

// The commands. Each runs on the book the dispatcher opened as the command's table entry says
// (main.cpp) and gives the exit status. A command's check, where it has one, runs before the book
// is opened or any password asked, and gives the exit status to stop with when the arguments are
// wrong.
namespace varnelle {

int RunList(const Invocation& run, Session& session);
int RunShow(const Invocation& run, Session& session);
int RunSearch(const Invocation& run, Session& session);

std::optional<int> CheckAdd(const Invocation& run);
int RunAdd(const Invocation& run, Session& session);
std::optional<int> CheckEdit(const Invocation& run);
int RunEdit(const Invocation& run, Session& session);
int RunRemove(const Invocation& run, Session& session);
int RunChangePassword(const Invocation& run, Session& session);

std::optional<int> CheckExport(const Invocation& run);
// An --encoding the system does not have is wrong use, said before the password is asked.
std::optional<int> CheckImport(const Invocation& run);
int RunExport(const Invocation& run, Session& session);
// Reads the file before it opens the book (BookNeed::kNone), so that a file it cannot read is
// said before any password is asked.
int RunImport(const Invocation& run, Session& session);
int RunMerge(const Invocation& run, Session& session);

int RunCheck(const Invocation& run, Session& session);
int RunHistory(const Invocation& run, Session& session);
int RunRestore(const Invocation& run, Session& session);
// The generator's options are checked before anything else (wrong use: status 2).
std::optional<int> CheckGenerate(const Invocation& run);
int RunGenerate(const Invocation& run, Session& session);
// Status 0 when nothing is found, 1 when something is.
int RunAudit(const Invocation& run, Session& session);

}  // namespace varnelle
