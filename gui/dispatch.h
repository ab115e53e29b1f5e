#pragma once

#include <type_traits>
#include <utility>

#include <QObject>

// Every event reaches its handler through Dispatch, so that no exception ever
// crosses Qt's signal machinery and every failure is reported the same way.
namespace gui {

namespace detail {
void RunHandler(void* Context, void (*Call)(void*));
}

// Runs Handler. When no other handler is running, an error that escapes it is
// shown in the error report, whose Cancel ends the program with exit code 0.
// When it runs nested (a setter inside another handler raised the event), the
// error is kept for RaiseNestedError, so that the code that called the setter
// stops there and the failure is reported once, by the outermost handler.
template <typename Handler>
void Dispatch(Handler&& Run)
{
    using H = std::remove_reference_t<Handler>;
    detail::RunHandler(const_cast<void*>(static_cast<const void*>(&Run)),
                       [](void* context) { (*static_cast<H*>(context))(); });
}

// Re-raises, in the calling handler, an error that a nested handler left while
// a Qt setter ran; does nothing when there is none.
void RaiseNestedError();

// Connects Signal of Sender to a parameterless handler of Form through Dispatch.
template <typename Sender, typename Signal, typename Form>
QMetaObject::Connection Wire(Sender* From, Signal Event, Form* To, void (Form::*Handler)())
{
    return QObject::connect(From, Event, To, [To, Handler] { Dispatch([&] { (To->*Handler)(); }); });
}

}  // namespace gui
