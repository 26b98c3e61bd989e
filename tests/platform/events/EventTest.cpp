/*
 * Checks an event that calls its listeners in the order they were added, and what happens when a
 * listener adds or removes others during the call. Listeners append to a shared list of strings,
 * so one comparison covers who ran, in which order and with what arguments.
 */
#include "platform/events/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Event;
using platform::ListenerId;

TEST(Event, CallsListenersInOrderWithTheArguments) {
    Event<const std::string&, int> event;
    std::vector<std::string> calls;
    event.AddListener(
        [&](const std::string& what, int n) { calls.push_back("a " + what + std::to_string(n)); });
    const ListenerId b =
        event.AddListener([&](const std::string& what, int) { calls.push_back("b " + what); });
    // An empty function is not added and yields id 0, so 0 can stand for "no listener", as in the
    // next test.
    EXPECT_EQ(event.AddListener({}), 0u);
    event.Invoke("x", 1);
    EXPECT_TRUE(event.RemoveListener(b));
    EXPECT_FALSE(event.RemoveListener(b));
    event.Invoke("y", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a x1", "b x", "a y2"}));
}

TEST(Event, ListenersMayChangeTheListWhileItIsInvoked) {
    Event<> event;
    std::vector<std::string> calls;
    ListenerId second = 0;
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(second);
        event.AddListener([&] { calls.push_back("added"); });
    });
    second = event.AddListener([&] { calls.push_back("second"); });
    const ListenerId self = event.AddListener([&] { calls.push_back("self"); });
    event.AddListener([&] {
        calls.push_back("clears");
        event.RemoveListener(self);
        event.RemoveAllListeners();
    });
    // "first" removes "second" before its turn, so that one is skipped. "added" joins during the
    // call and has to wait for another, but "clears" removes it too, hence the count of 0.
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "clears"}));
    EXPECT_EQ(event.ListenerCount(), 0);
}
