// Passwords in connection texts: masked in whatever quoting libpq reads, and
// dropped from the text that is remembered.
#include "platform/ConnectionPassword.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionPassword, MasksEveryFormLibpqReadsAndEveryPieceItsMessagesQuote) {
    // clang-format off
    const struct { const char *text, *connection, *masked; } cases[] = {
        {"host=/x password=s3cr3t dbname=d", "", "host=/x password=**** dbname=d"},
        {"password = 'a b\\'c' dbname=d", "", "password = **** dbname=d"},
        {"password=a\\ b\\'c host=/x", "", "password=**** host=/x"},
        {"host=/x password='unterminated", "", "host=/x password=****"},
        {"Cannot open the database host=/x PassWord='a b': no.", "", "Cannot open the database host=/x PassWord=****: no."},
        {"postgresql://ann:s3cr3t@db.example:5432/grain", "", "postgresql://ann:****@db.example:5432/grain"},
        {"at POSTGRES://ann:s3:c@r3t@/grain?host=/x", "", "at POSTGRES://ann:****@/grain?host=/x"},
        {"postgresql:///grain?host=/x&password=s3cr3t&sslmode=disable", "", "postgresql:///grain?host=/x&password=****&sslmode=disable"},
        // libpq's own messages quote the password as written or as read.
        {"invalid percent-encoded token: \"s3%zzcr3t\"", "postgresql://ann:s3%zzcr3t@/d", "invalid percent-encoded token: \"****\""},
        {"database \"s3/cr3t\" does not exist", "postgresql://h/d?password=s3%2Fcr3t", "database \"****\" does not exist"},
        {"role \"a b'c\" denied", "host=/x password='a b\\'c'", "role \"****\" denied"},
        {"database host=/x password=s3cr3t: no.", "host=/x password=s3cr3t", "database host=/x password=****: no."},
        {"missing \"=\" after \"half\" in connection info string", "password=first half", "missing \"=\" after \"****\" in connection info string"},
        // Nothing to hide.
        {"host=/x dbname=password user=ann", "host=/x dbname=password", "host=/x dbname=password user=ann"},
        {"postgresql://ann@h/d, mail ann@h, postgres://h:5432/d", "", "postgresql://ann@h/d, mail ann@h, postgres://h:5432/d"}};
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(hvx::MaskPasswords(c.text, c.connection), c.masked) << c.text;
}

TEST(ConnectionPassword, RememberedConnectionKeepsAllButThePassword) {
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"host=/x password='a b\\'c' dbname=d", "host=/x dbname=d"},
        {"password=p host=/x", "host=/x"},
        {"host=/x dbname=d password = p ", "host=/x dbname=d"},
        {"postgresql://ann:p%40ss@h:5432/d?sslmode=disable", "postgresql://ann@h:5432/d?sslmode=disable"},
        {"postgres://h/d?password=p", "postgres://h/d"},
        {"postgresql://h/d?password=p&sslmode=disable", "postgresql://h/d?sslmode=disable"},
        {"postgresql://h/d?sslmode=disable&password=p&port=5", "postgresql://h/d?sslmode=disable&port=5"},
        {"host=/x dbname=d", "host=/x dbname=d"},
        {"/data/grain.db", "/data/grain.db"}};
    // clang-format on
    for (const auto& [connection, kept] : cases) EXPECT_EQ(hvx::WithoutPassword(connection), kept);
}

}  // namespace
