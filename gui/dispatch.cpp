#include "gui/dispatch.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "gui/seams.h"

namespace gui {
namespace {

// The GUI thread's handler nesting; a toolkit's event loop holds the same
// kind of state.
thread_local int handlerDepth = 0;
thread_local std::exception_ptr nestedError;

QString MessageOf(const std::exception_ptr& Error)
{
    try {
        std::rethrow_exception(Error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void Report(const std::exception_ptr& Error)
{
    if (RunErrorReport(MessageOf(Error)) == ReportAnswer::Cancel) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

}  // namespace

namespace detail {

void RunHandler(void* Context, void (*Call)(void*))
{
    const bool outermost = handlerDepth == 0;
    std::exception_ptr error;
    ++handlerDepth;
    try {
        Call(Context);
    } catch (...) {
        error = std::current_exception();
    }
    --handlerDepth;

    if (!outermost) {
        if (error && !nestedError)
            nestedError = error;
        return;
    }
    // A nested failure that no setter re-raised still gets its report.
    if (!error)
        error = nestedError;
    nestedError = nullptr;
    if (error)
        Report(error);
}

}  // namespace detail

void RaiseNestedError()
{
    if (nestedError)
        std::rethrow_exception(std::exchange(nestedError, nullptr));
}

}  // namespace gui
