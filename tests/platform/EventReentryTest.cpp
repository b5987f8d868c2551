// Handlers that subscribe or unsubscribe while their event notifies them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "zol/Core/Utilities/Events/EventHandlerContainer.h"

// A notification calls the handlers registered when it started, minus those
// removed meanwhile; a handler may remove itself and others, or add handlers,
// which the next notification calls.
TEST(EventReentry, HandlersChangeTheListWhileNotified) {
  zol::Event<void, void> event;
  std::string calls;
  std::int32_t a = 0, b = 0;
  a = event.iHandlerAdd([&] {
    calls += 'a';
    event.vHandlerRemove(a);
    event.vHandlerRemove(b);
    event.iHandlerAdd([&] { calls += 'n'; });
  });
  b = event.iHandlerAdd([&] { calls += 'b'; });
  event.iHandlerAdd([&] { calls += 'c'; });
  event.notify();
  EXPECT_EQ(calls, "ac");
  calls.clear();
  event.notify();
  EXPECT_EQ(calls, "cn");
}

// A handler that removes itself keeps running to its end: what it captured
// stays alive until it returns.
TEST(EventReentry, RemovedHandlerFinishesItsCall) {
  zol::Event<void, void> event;
  auto text = std::make_shared<std::string>("still here");
  std::string seen;
  std::int32_t id = 0;
  id = event.iHandlerAdd([&event, &id, &seen, text] {
    event.vHandlerRemove(id);  // destroys the list's copy of this handler
    seen = *text;
  });
  text.reset();
  event.notify();
  EXPECT_EQ(seen, "still here");
}
