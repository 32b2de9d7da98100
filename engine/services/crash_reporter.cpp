/*
 * Keeps recent log lines in a ring and custom keys in fixed tables, and appends them to a file as
 * a text report when an error is recorded or the process dies. Write and SetCustomKey fill that
 * memory; RecordError, the signal handler and the terminate handler all end in WriteReport, which
 * formats through SafeWriter without using the heap. The two handlers find the reporter through a
 * global. SetFolder must have stored a path, or no report is written.
 */
#include "engine/services/crash_reporter.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <exception>

namespace engine {
namespace {

struct FatalSignal {
    int number;
    const char* kind;
};
// The position in this table is also the index into g_previous, so install, uninstall and the
// handler must all use the same order.
const FatalSignal kSignals[] = {
    {SIGSEGV, "fatal signal SIGSEGV (invalid memory access)"},
    {SIGABRT, "fatal signal SIGABRT (abort)"},
    {SIGBUS, "fatal signal SIGBUS (bus error)"},
    {SIGFPE, "fatal signal SIGFPE (arithmetic error)"},
    {SIGILL, "fatal signal SIGILL (illegal instruction)"},
};
constexpr size_t kSignalCount = std::size(kSignals);

// Process-wide: the handlers can reach nothing else.
CrashReporter* g_reporter = nullptr;
std::terminate_handler g_previousTerminate = nullptr;
struct sigaction g_previous[kSignalCount];
stack_t g_previousStack;
// The handler's stack when the normal one is exhausted. WriteReport runs on it, including
// SafeWriter's 1024-byte buffer.
alignas(16) char g_altStack[64 * 1024];
volatile sig_atomic_t g_reported = 0;  // the first fatal report wins; abort after it adds none

// Collects bytes and hands them to write() in blocks: no allocation, no stdio.
class SafeWriter {
public:
    explicit SafeWriter(int fd) : fd_(fd) {}
    ~SafeWriter() { Flush(); }
    // Fills the buffer and flushes whenever it is full: 1500 bytes into an empty writer send 1024
    // and leave 476 for the next flush.
    void Put(const char* text, size_t n) {
        while (n > 0) {
            const size_t room = sizeof buffer_ - used_;
            const size_t take = n < room ? n : room;
            std::memcpy(buffer_ + used_, text, take);
            used_ += take;
            text += take;
            n -= take;
            if (used_ == sizeof buffer_) {
                Flush();
            }
        }
    }
    void Put(const char* text) { Put(text, std::strlen(text)); }
    // Digits are collected lowest first, padded with zeros to `width` and put out backwards: 7
    // with width 2 gives "07". A negative value is written as zero. `width` must not exceed the 24
    // bytes of `digits`.
    void PutNumber(long value, int width) {
        char digits[24];
        int n = 0;
        unsigned long v = value < 0 ? 0ul : static_cast<unsigned long>(value);
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0 && n < 20);
        while (n < width) {
            digits[n++] = '0';
        }
        for (int i = n - 1; i >= 0; --i) {
            Put(&digits[i], 1);
        }
    }
    void Flush() {
        size_t done = 0;
        while (done < used_) {
            // write() may take only part of the block, so the loop goes on from where it stopped.
            const ssize_t w = ::write(fd_, buffer_ + done, used_ - done);
            if (w <= 0) {
                break;
            }
            done += static_cast<size_t>(w);
        }
        // Emptied even after a failed write, dropping the rest. Put relies on this: with a buffer
        // still full it would find no room and loop forever.
        used_ = 0;
    }

private:
    int fd_;
    char buffer_[1024];
    size_t used_ = 0;
};

// UTC from the clock by arithmetic alone (civil-from-days), since gmtime is not signal-safe.
void PutUtc(SafeWriter& out) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long secs = static_cast<long>(now.tv_sec);
    long days = secs / 86400;
    const long rem = secs % 86400;
    // Moves day 0 from 1970-01-01 to 0000-03-01. With years starting in March the leap day comes
    // last, so month lengths need no special case.
    days += 719468;
    // An era is 400 years, or 146097 days. For 1970-01-01, days is 719468, which gives era 4 and
    // day 135080 of that era.
    const long era = days / 146097;
    const long doe = days - era * 146097;
    // The divisions take out the leap days before dividing by 365: (135080 - 92 + 3 - 0) / 365
    // gives year 369 of the era, and the next line day 306 of that year.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Five months from March on span 153 days, hence the fractions. Day 306 gives month index 10
    // and day 1.
    const long mp = (5 * doy + 2) / 153;
    const long day = doy - (153 * mp + 2) / 5 + 1;
    // Index 0 is March, so 10 and 11 are January and February, which belong to the next calendar
    // year: 369 + 1600 + 1 is 1970.
    const long month = mp < 10 ? mp + 3 : mp - 9;
    const long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    out.PutNumber(year, 4);
    out.Put("-");
    out.PutNumber(month, 2);
    out.Put("-");
    out.PutNumber(day, 2);
    out.Put("T");
    out.PutNumber(rem / 3600, 2);
    out.Put(":");
    out.PutNumber(rem / 60 % 60, 2);
    out.Put(":");
    out.PutNumber(rem % 60, 2);
    out.Put("Z");
}

void OnFatalSignal(int number, siginfo_t*, void*) {
    size_t index = 0;
    while (index < kSignalCount && kSignals[index].number != number) {
        ++index;
    }
    if (g_reporter != nullptr && g_reported == 0 && index < kSignalCount) {
        // Set before the report is written, so another fatal signal raised while writing does not
        // start a second one.
        g_reported = 1;
        g_reporter->WriteReport(kSignals[index].kind, "", 0);
    }
    // Let the previous handler (or the default: end with a core) take it from here; the
    // signal is blocked until we return, so the raise lands then.
    if (index < kSignalCount) {
        sigaction(number, &g_previous[index], nullptr);
    } else {
        signal(number, SIG_DFL);
    }
    raise(number);
}

[[noreturn]] void OnTerminate() {
    if (g_reporter != nullptr && g_reported == 0) {
        g_reported = 1;
        // Not a signal context: the exception may be read, into a fixed buffer.
        char what[CrashReporter::kLineBytes] = "std::terminate without an active exception";
        if (const std::exception_ptr e = std::current_exception()) {
            try {
                // Rethrowing gives access to the exception's type, and so to its message if it has
                // one.
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                // At most 255 bytes are copied, which leaves the last byte of `what` zero for the
                // strlen below.
                std::strncpy(what, x.what(), sizeof what - 1);
            } catch (...) {
                std::strncpy(what, "an exception that is not a std::exception", sizeof what - 1);
            }
        }
        g_reporter->WriteReport("fatal: uncaught exception", what, std::strlen(what));
    }
    if (g_previousTerminate != nullptr) {
        g_previousTerminate();
    }
    // Reached when there is no previous handler, or when it returns; this function must not
    // return.
    std::abort();
}

}  // namespace

// The clamp keeps the ring at 1 to 1024 lines, so the modulo never divides by zero and the text
// takes at most 256 KiB. capacity_ must stay declared ahead of the arrays sized from it. Line text
// starts uninitialised; only slots counted in count_ are read.
CrashReporter::CrashReporter(const CrashSettings& settings)
    : capacity_(static_cast<size_t>(std::clamp(settings.keptLogLines, 1, 1024))),
      lines_(new char[capacity_ * kLineBytes]),
      lineLengths_(new size_t[capacity_]()),
      fileName_(settings.fileName) {}

CrashReporter::~CrashReporter() {
    // Must happen before the members go, as the handlers would otherwise reach a dead object
    // through g_reporter.
    UninstallHandlers();
}

void CrashReporter::SetFolder(const std::string& dataFolder) {
    const std::string path = dataFolder + "/" + fileName_;
    // The path is built now because a signal handler cannot allocate. Equality is refused too,
    // since the NUL needs a byte: 4095 characters are the longest that fit.
    if (path.size() >= sizeof path_) {
        path_[0] = '\0';
        EngineLogError("crash log path '" + path + "' is too long; crashes go unreported");
        return;
    }
    std::memcpy(path_, path.c_str(), path.size() + 1);
}

// Formats the line straight into the next ring slot. The level prefix counts towards kLineBytes,
// and no NUL is stored, so readers must use lineLengths_.
void CrashReporter::Write(LogLevel level, LogSource source, std::string_view message) {
    char* slot = &lines_[next_ * kLineBytes];
    size_t n = 0;
    auto put = [&](std::string_view text) {
        for (const char c : text) {
            if (n < kLineBytes) {
                slot[n++] = (c == '\n' || c == '\r') ? ' ' : c;  // one report line per log line
            }
        }
    };
    put("[");
    put(LogLevelName(level));
    put(source == LogSource::Engine ? "] engine: " : "] ");
    put(message);
    lineLengths_[next_] = n;
    // Once the ring is full the oldest line is overwritten: with capacity 3, the fourth line lands
    // in slot 0, next_ becomes 1 and count_ stays 3.
    next_ = (next_ + 1) % capacity_;
    count_ = std::min(count_ + 1, capacity_);
}

void CrashReporter::SetCustomKey(std::string_view key, std::string_view value) {
    auto copy = [](char* to, size_t size, std::string_view from) {
        const size_t n = std::min(size - 1, from.size());
        std::memcpy(to, from.data(), n);
        to[n] = '\0';
    };
    // Cut before the search, so the comparison is with keys as stored. Two keys that agree in
    // their first 63 bytes are therefore the same key.
    char cut[kKeyBytes];
    copy(cut, sizeof cut, key);
    int slot = 0;
    while (slot < keyCount_ && std::strcmp(keys_[slot], cut) != 0) {
        ++slot;
    }
    // Getting here means the table is full and the key is not in it; a known key can still be
    // updated.
    if (slot == kMaxKeys) {
        EngineLogError("crash reporter: no room for custom key '" + std::string(key) +
                       "'; it is left out of crash reports");
        return;
    }
    copy(values_[slot], kValueBytes, value);
    // A new entry is counted only after its value and key are filled in, because WriteReport reads
    // the first keyCount_ entries.
    if (slot == keyCount_) {
        copy(keys_[slot], kKeyBytes, key);
        ++keyCount_;
    }
}

bool CrashReporter::RecordError(std::string_view error) {
    // The copy supplies the NUL that a string_view need not have. g_reported is left alone, so a
    // later fatal end still gets its report.
    const std::string text(error);
    return WriteReport("non-fatal error", text.c_str(), text.size());
}

bool CrashReporter::WriteReport(const char* kind, const char* error,
                                size_t errorLength) const noexcept {
    if (path_[0] == '\0') {
        return false;
    }
    const int fd = ::open(path_, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    {
        // The inner scope ends the writer before the descriptor is closed; its destructor flushes
        // the last bytes.
        SafeWriter out(fd);
        out.Put("=== ");
        out.Put(kind);
        out.Put(" at ");
        PutUtc(out);
        out.Put(" ===\n");
        if (errorLength > 0) {
            out.Put("error: ");
            out.Put(error, errorLength);
            out.Put("\n");
        }
        out.Put("keys:\n");
        for (int i = 0; i < keyCount_; ++i) {
            out.Put("  ");
            out.Put(keys_[i]);
            out.Put(" = ");
            out.Put(values_[i]);
            out.Put("\n");
        }
        out.Put("log:\n");
        // The oldest kept line. With capacity 4, two lines and next_ 2 this is slot 0; with four
        // lines and next_ 1 it is slot 1. Adding capacity_ first keeps the unsigned subtraction
        // from wrapping.
        const size_t first = (next_ + capacity_ - count_) % capacity_;
        for (size_t i = 0; i < count_; ++i) {
            const size_t slot = (first + i) % capacity_;
            out.Put("  ");
            out.Put(&lines_[slot * kLineBytes], lineLengths_[slot]);
            out.Put("\n");
        }
        out.Put("=== end ===\n");
    }
    ::close(fd);
    return true;
}

bool CrashReporter::InstallHandlers() {
    if (installed_) {
        return true;
    }
    if (g_reporter != nullptr) {
        return false;
    }
    // Set before any handler is in place, as a handler that finds no reporter writes nothing.
    g_reporter = this;
    g_reported = 0;
    g_previousTerminate = std::set_terminate(OnTerminate);
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    // An alternate stack belongs to the thread that sets it, so the overflow protection covers the
    // calling thread.
    sigaltstack(&stack, &g_previousStack);
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // SA_SIGINFO goes with the three-argument sa_sigaction, and SA_ONSTACK makes the handler use
    // g_altStack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kSignalCount; ++i) {
        sigaction(kSignals[i].number, &action, &g_previous[i]);
    }
    installed_ = true;
    return true;
}

void CrashReporter::UninstallHandlers() {
    if (!installed_) {
        return;
    }
    // The signal handlers go first, while the alternate stack and g_reporter they use are still in
    // place. Clearing g_reporter then lets another reporter install.
    for (size_t i = 0; i < kSignalCount; ++i) {
        sigaction(kSignals[i].number, &g_previous[i], nullptr);
    }
    sigaltstack(&g_previousStack, nullptr);
    std::set_terminate(g_previousTerminate);
    g_previousTerminate = nullptr;
    g_reporter = nullptr;
    installed_ = false;
}

}  // namespace engine
