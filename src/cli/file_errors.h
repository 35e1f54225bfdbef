#pragma once

#include <QString>
#include <system_error>

namespace varnelle {

// Why a file the user named could not be read or written, in plain words.
QString FileErrorReason(const std::error_code& error);

}  // namespace varnelle
