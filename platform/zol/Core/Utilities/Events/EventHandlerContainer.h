#pragma once
// Synchronous events with numbered handlers.
//
// Event<Sender, R, Args...> derives from EventHandlerContainer<Sender, R, Args...>,
// which derives from EventHandlerContainerCommon<EventHandlerContainer<...>, Sender, R, Args...>.
// Open -> choice: this template parameter list. When Sender is not void the event
// knows its sender and handlers receive the event first; when Sender is void the
// handlers receive the arguments alone.
//
// Handler ids start at 1 and are never reused. The handler list is created on the
// first add, so removing from a fresh event does nothing. A handler may add or
// remove handlers of the event that is calling it: a notification calls the
// handlers registered when it started, except those removed meanwhile, and a
// handler removed while it runs finishes its call. Events are neither copyable
// nor movable: their owners build fresh ones when they are copied.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "zol/Core/Assert/Assert.h"

namespace zol {

template <class Sender, class R, class... Args>
class Event;
template <class Sender, class R, class... Args>
class EventHandlerContainer;

namespace details {
// Readable type name in the style of the reports' function texts ("void",
// "class zol::X", "int").
std::string eventTypeText(std::type_info const& type, bool isClass);

template <class T>
std::string eventTypeText() {
  if constexpr (std::is_void_v<T>)
    return "void";
  else
    return eventTypeText(typeid(T), std::is_class_v<std::remove_cvref_t<T>>);
}

template <class... T>
std::string eventTypeList() {
  std::string list;
  ((list += (list.empty() ? "" : ",") + eventTypeText<T>()), ...);
  return list;
}
}  // namespace details

template <class Derived, class Sender, class R, class... Args>
class EventHandlerContainerCommon {
public:
  using EventType = Event<Sender, R, Args...>;
  using Handler = std::conditional_t<std::is_void_v<Sender>, std::function<R(Args...)>,
                                     std::function<R(EventType&, Args...)>>;

  EventHandlerContainerCommon(EventHandlerContainerCommon const&) = delete;
  EventHandlerContainerCommon& operator=(EventHandlerContainerCommon const&) = delete;

  std::int32_t iHandlerAdd(Handler handler) {
    if (!m_handlers) m_handlers = std::make_unique<std::vector<Entry>>();
    ++m_lastHandlerId;
    m_handlers->push_back(Entry{m_lastHandlerId, std::make_shared<Slot>(Slot{std::move(handler), false})});
    return m_lastHandlerId;
  }

  void vHandlerRemove(std::int32_t id) {
    if (!m_handlers) return;
    for (auto it = m_handlers->begin(); it != m_handlers->end(); ++it) {
      if (it->id == id) {
        it->slot->removed = true;
        m_handlers->erase(it);
        return;
      }
    }
    if (assert::Assert::isEnabled()) {
      std::string const function = "zol::EventHandlerContainerCommon<class zol::EventHandlerContainer<" +
                                   details::eventTypeList<Sender, R, Args...>() + ">," +
                                   details::eventTypeList<Sender, R, Args...>() + ">::vHandlerRemove";
      assert::Assert::addAssert(assert::AssertInfo{0, "Event handler doesn't exist", function,
                                                   "Core/Utilities/Events/EventHandlerContainer", 101});
    }
  }

  // Calls every handler in list order, each with its own copy of the arguments.
  // An empty handler throws std::bad_function_call to the caller. The handlers
  // are taken from a snapshot of the list, so handlers may subscribe and
  // unsubscribe while they are called.
  void notify(Args... args) {
    if (!m_handlers || m_handlers->empty()) return;
    std::vector<std::shared_ptr<Slot>> snapshot;
    snapshot.reserve(m_handlers->size());
    for (auto const& entry : *m_handlers) snapshot.push_back(entry.slot);
    for (auto const& slot : snapshot) {
      if (slot->removed) continue;
      if constexpr (std::is_void_v<Sender>)
        slot->handler(args...);
      else
        slot->handler(static_cast<EventType&>(*this), args...);
    }
  }

protected:
  EventHandlerContainerCommon() = default;
  ~EventHandlerContainerCommon() = default;

  // Shared with the snapshots of running notifications, which skip a slot
  // once it is removed and keep a running handler alive until it returns.
  struct Slot {
    Handler handler;
    bool removed;
  };
  struct Entry {
    std::int32_t id;
    std::shared_ptr<Slot> slot;
  };
  std::int32_t m_lastHandlerId = 0;
  std::unique_ptr<std::vector<Entry>> m_handlers;
};

template <class Sender, class R, class... Args>
class EventHandlerContainer
    : public EventHandlerContainerCommon<EventHandlerContainer<Sender, R, Args...>, Sender, R, Args...> {
public:
  Sender* sender() const { return m_sender; }

protected:
  explicit EventHandlerContainer(Sender* sender) : m_sender(sender) {}
  Sender* m_sender;
};

template <class R, class... Args>
class EventHandlerContainer<void, R, Args...>
    : public EventHandlerContainerCommon<EventHandlerContainer<void, R, Args...>, void, R, Args...> {
protected:
  EventHandlerContainer() = default;
};

template <class Sender, class R, class... Args>
class Event : public EventHandlerContainer<Sender, R, Args...> {
public:
  explicit Event(Sender* sender) : EventHandlerContainer<Sender, R, Args...>(sender) {}
};

template <class R, class... Args>
class Event<void, R, Args...> : public EventHandlerContainer<void, R, Args...> {
public:
  Event() = default;
};

}  // namespace zol
