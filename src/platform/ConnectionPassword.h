#pragma once
// Keeping PostgreSQL passwords out of sight: a connection text may carry one
// ("password=…" in a conninfo, "postgresql://user:secret@host" or
// "?password=…" in a URL), and neither a message, a log line nor a file the
// programs write may show it.
#include <string>
#include <string_view>

namespace hvx {

// What a password is shown as.
inline constexpr std::string_view kPasswordMask = "****";

// `text` with every password in it shown as "****": each password that
// `connection` gives libpq, wherever it appears in the text (libpq's own
// messages quote pieces of a connection text), and every conninfo
// "password=…" (in any quoting), URL user password and URL "password"
// parameter written in the text itself.
std::string MaskPasswords(std::string_view text, std::string_view connection = {});

// The connection text without its password, to be remembered in a file:
// libpq takes the password from ~/.pgpass or PGPASSWORD the next time. A text
// without a password (a SQLite name among them) comes back as given.
std::string WithoutPassword(std::string_view connection);

}  // namespace hvx
