/*
 * Runs stored procedures on the leaderboard server through the C client library and turns their
 * answers into typed cells. Open makes a session, Call prepares, binds, executes and reads every
 * result set, and Close ends the session; a Call without a successful Open fails. Failures come
 * back as false with a text in error. Library handles are owned by small guards or freed before
 * the next return, so an early exit leaks nothing. The calls block until the server answers or a
 * time-out ends them, which is why they belong on a worker thread.
 */
#include "ranking/MariaDbConnection.h"

#include <mysql.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <mutex>

namespace {

// The client library sets up its globals on first use, which is not safe on two threads at
// once: the main thread does it before any worker starts.
void InitLibraryOnce() {
    static std::once_flag once;
    std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}

// These types are fetched as a 64-bit number. DECIMAL is not among them, and the server gives that
// type for a SUM over integers, so such a column arrives as Other.
bool IsIntegerType(enum_field_types type) {
    switch (type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_LONGLONG:
            return true;
        default:
            return false;
    }
}

// TEXT columns are reported with the BLOB type codes, so those count as text too.
bool IsTextType(enum_field_types type) {
    switch (type) {
        case MYSQL_TYPE_STRING:
        case MYSQL_TYPE_VAR_STRING:
        case MYSQL_TYPE_VARCHAR:
        case MYSQL_TYPE_BLOB:
        case MYSQL_TYPE_TINY_BLOB:
        case MYSQL_TYPE_MEDIUM_BLOB:
        case MYSQL_TYPE_LONG_BLOB:
            return true;
        default:
            return false;
    }
}

// Procedure names come from the client's own table; anything else is refused before it could
// become part of a statement.
bool IsPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// "GetRankData" with 2 arguments gives "CALL GetRankData(?, ?)"; with none the brackets stay
// empty.
std::string Statement(const std::string& procedure, size_t argCount) {
    std::string sql = "CALL " + procedure + "(";
    for (size_t i = 0; i < argCount; ++i) sql += i ? ", ?" : "?";
    return sql + ")";
}

// One column's fetch buffer.
struct ColumnBuffer {
    enum_field_types type = MYSQL_TYPE_NULL;
    bool isUnsigned = false;
    // Integer columns are fetched into this field, all others into bytes; length and isNull are
    // filled again for each row.
    long long integer = 0;
    std::vector<char> bytes;
    unsigned long length = 0;
    my_bool isNull = 0;
    my_bool error = 0;
};

// Closes the statement on every way out of Call, including the failing ones.
class StatementGuard {
public:
    explicit StatementGuard(MYSQL_STMT* stmt) : stmt_(stmt) {}
    ~StatementGuard() {
        if (stmt_) mysql_stmt_close(stmt_);
    }
    StatementGuard(const StatementGuard&) = delete;
    StatementGuard& operator=(const StatementGuard&) = delete;

private:
    MYSQL_STMT* stmt_;
};

// Reads the statement's current result set to its end and appends its rows to out. The caller
// keeps ownership of meta.
bool ReadResultSet(MYSQL_STMT* stmt, MYSQL_RES* meta, RankingResultSet& out, std::string& error) {
    const unsigned count = mysql_num_fields(meta);
    MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    // The library works out max_length only when this is set before the rows are stored. Without
    // it the text buffers below would fall back to their minimum size and cut longer values.
    my_bool updateMax = 1;
    mysql_stmt_attr_set(stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMax);
    if (mysql_stmt_store_result(stmt) != 0) {
        error = mysql_stmt_error(stmt);
        return false;
    }
    // Both vectors get their full size now, because the binds keep pointers into columns; growing
    // it later would leave them dangling.
    std::vector<ColumnBuffer> columns(count);
    std::vector<MYSQL_BIND> binds(count);
    for (unsigned i = 0; i < count; ++i) {
        ColumnBuffer& c = columns[i];
        MYSQL_BIND& b = binds[i];
        std::memset(&b, 0, sizeof b);
        c.type = fields[i].type;
        c.isUnsigned = (fields[i].flags & UNSIGNED_FLAG) != 0;
        b.is_null = &c.isNull;
        b.error = &c.error;
        b.length = &c.length;
        if (IsIntegerType(c.type)) {
            // The library widens smaller integers to this type, so one 64-bit field serves a
            // TINYINT as well as a BIGINT.
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &c.integer;
            b.is_unsigned = c.isUnsigned;
        } else {
            // Texts, and every other type printed as text so the client can say what it was.
            c.bytes.resize(std::max<unsigned long>(fields[i].max_length, 64) + 1);
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = c.bytes.data();
            // The size is the column's longest value, but at least 64, plus one: a longest value
            // of 20 bytes gives 65, one of 300 gives 301.
            b.buffer_length = c.bytes.size();
        }
    }
    if (count > 0 && mysql_stmt_bind_result(stmt, binds.data()) != 0) {
        error = mysql_stmt_error(stmt);
        return false;
    }
    for (;;) {
        int rc = mysql_stmt_fetch(stmt);
        // MYSQL_NO_DATA ends the set and 1 is an error; with any other result the buffers hold a
        // row.
        if (rc == MYSQL_NO_DATA) break;
        if (rc == 1) {
            error = mysql_stmt_error(stmt);
            return false;
        }
        RankingRow row;
        row.reserve(count);
        for (ColumnBuffer& c : columns) {
            // Tested first, because a NULL brings no value of its own and the buffer may still
            // hold the previous row's.
            if (c.isNull) {
                row.push_back(RankingCell::Null());
            } else if (IsIntegerType(c.type)) {
                // An unsigned 9223372036854775808 is one above the largest int64_t. It is kept as
                // its digits in an Other cell instead of turning negative.
                if (c.isUnsigned && static_cast<unsigned long long>(c.integer) >
                                        static_cast<unsigned long long>(std::numeric_limits<int64_t>::max()))
                    row.push_back(RankingCell::Other(std::to_string(static_cast<unsigned long long>(c.integer))));
                else
                    row.push_back(RankingCell::Integer(c.integer));
            } else {
                // length is the full length of the value on the server, which can exceed the
                // buffer, so the smaller of the two limits the copy.
                std::string value(c.bytes.data(), std::min<size_t>(c.length, c.bytes.size()));
                row.push_back(IsTextType(c.type) ? RankingCell::Text(std::move(value))
                                                 : RankingCell::Other(std::move(value)));
            }
        }
        out.push_back(std::move(row));
    }
    mysql_stmt_free_result(stmt);
    return true;
}

}  // namespace

// Owns the library handle and closes it when destroyed. Defining it here keeps mysql.h out of the
// header, and the connection's destructor has to stay in this file, where the type is complete.
struct MariaDbConnection::Session {
    MYSQL* db = nullptr;
    ~Session() {
        if (db) mysql_close(db);
    }
};

MariaDbConnection::MariaDbConnection(RankingConnectionSettings settings) : settings_(std::move(settings)) {
    InitLibraryOnce();
}

MariaDbConnection::~MariaDbConnection() = default;

std::shared_ptr<RankingConnection> MariaDbConnection::Create(const RankingConnectionSettings& settings) {
    return std::make_shared<MariaDbConnection>(settings);
}

bool MariaDbConnection::Open(std::string& error) {
    // The old session goes first, so after a failed Open the connection is closed, not still on
    // its earlier session.
    Close();
    unsigned port = 0;
    const std::string& p = settings_.Port;
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), port);
    // The whole text must be a number from 1 to 65535: "3306" passes, while "", "33x", "0" and
    // "70000" are refused.
    if (ec != std::errc() || end != p.data() + p.size() || port == 0 || port > 65535) {
        error = "the leaderboard port \"" + p + "\" is not a port number";
        return false;
    }
    // Held locally until the connect succeeds, so each failing return below closes the handle and
    // IsOpen stays false.
    auto session = std::make_unique<Session>();
    session->db = mysql_init(nullptr);
    if (!session->db) {
        error = "out of memory for the leaderboard connection";
        return false;
    }
    // At least one second: a negative setting would otherwise become a huge unsigned number.
    unsigned timeout = static_cast<unsigned>(std::max(1, settings_.TimeoutSeconds));
    mysql_optionsv(session->db, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_optionsv(session->db, MYSQL_OPT_READ_TIMEOUT, &timeout);
    mysql_optionsv(session->db, MYSQL_OPT_WRITE_TIMEOUT, &timeout);
    // The full four-byte UTF-8 set, so nicknames with emoji survive the trip both ways.
    mysql_optionsv(session->db, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // TCP even for "localhost": the game never looks for a local socket file.
    unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(session->db, MYSQL_OPT_PROTOCOL, &protocol);
    // CLIENT_MULTI_RESULTS lets a CALL return several result sets; the rank answers need two.
    if (!mysql_real_connect(session->db, settings_.Server.c_str(), settings_.Uid.c_str(),
                            settings_.Password.c_str(), settings_.Database.c_str(), port, nullptr,
                            CLIENT_MULTI_RESULTS)) {
        error = mysql_error(session->db);
        return false;
    }
    session_ = std::move(session);
    return true;
}

bool MariaDbConnection::IsOpen() const { return session_ != nullptr; }

bool MariaDbConnection::Call(const std::string& procedure, const std::vector<RankingArg>& args,
                             std::vector<RankingResultSet>& results, std::string& error) {
    results.clear();
    const std::string sql = Statement(procedure, args.size());
    // The error text shows the statement with its question marks only, so no argument value gets
    // into it.
    auto fail = [&](const std::string& why) {
        error = "SQL: " + sql + "\n" + why;
        return false;
    };
    if (!session_) return fail("the connection is not open");
    if (!IsPlainName(procedure)) return fail("not a procedure name");
    MYSQL_STMT* stmt = mysql_stmt_init(session_->db);
    if (!stmt) return fail(mysql_error(session_->db));
    StatementGuard guard(stmt);
    if (mysql_stmt_prepare(stmt, sql.c_str(), sql.size()) != 0) return fail(mysql_stmt_error(stmt));

    // The binds point into ints, lengths and the caller's args, so all of these must stay in place
    // until the statement has been executed.
    std::vector<MYSQL_BIND> binds(args.size());
    std::vector<int> ints(args.size());
    std::vector<unsigned long> lengths(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        MYSQL_BIND& b = binds[i];
        std::memset(&b, 0, sizeof b);
        if (const std::string* text = std::get_if<std::string>(&args[i])) {
            lengths[i] = text->size();
            b.buffer_type = MYSQL_TYPE_STRING;
            // The cast only satisfies the field's type: the library reads an input parameter and
            // does not write to it.
            b.buffer = const_cast<char*>(text->data());
            b.buffer_length = text->size();
            b.length = &lengths[i];
        } else {
            ints[i] = std::get<int>(args[i]);
            b.buffer_type = MYSQL_TYPE_LONG;
            b.buffer = &ints[i];
        }
    }
    if (!binds.empty() && mysql_stmt_bind_param(stmt, binds.data()) != 0) return fail(mysql_stmt_error(stmt));
    if (mysql_stmt_execute(stmt) != 0) return fail(mysql_stmt_error(stmt));

    // A CALL ends with a status result that has no columns. It gives no metadata and no error, so
    // it adds nothing to results. After a failure results may still hold the sets read before it.
    for (;;) {
        if (MYSQL_RES* meta = mysql_stmt_result_metadata(stmt)) {
            RankingResultSet set;
            std::string why;
            bool ok = ReadResultSet(stmt, meta, set, why);
            // Freed before ok is looked at, so both outcomes release it.
            mysql_free_result(meta);
            if (!ok) return fail(why);
            results.push_back(std::move(set));
        } else if (mysql_stmt_errno(stmt) != 0) {
            return fail(mysql_stmt_error(stmt));
        }
        int rc = mysql_stmt_next_result(stmt);
        // -1 means no further result, 0 that another is ready, and a positive number an error.
        if (rc == -1) break;
        if (rc > 0) return fail(mysql_stmt_error(stmt));
    }
    return true;
}

void MariaDbConnection::Close() { session_.reset(); }
