/*
 * Checks InterfaceRef, which holds a component by an interface it implements and tests empty once
 * that component is destroyed. The tests build references directly, through Of and by conversion
 * to a base interface, then compare the interface and component pointers before and after the
 * component's frame ends.
 */
#include "platform/scene/InterfaceRef.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

struct Named {
    virtual ~Named() = default;
    virtual const char* Name() const = 0;
};
struct Greeter : Named {
    virtual const char* Greeting() const = 0;
};
// The interfaces sit after another base, so taking them moves the pointer.
struct GreeterHost : Component, Greeter {
    int payload = 7;
    const char* Name() const override { return "host"; }
    const char* Greeting() const override { return "hello"; }
};
// Implements no interface, so asking it for one has to fail.
struct PlainComponent : Component {};

}  // namespace

TEST(InterfaceRef, TakesTheInterfaceOnceAndTestsAbsentOnceTheComponentIsGone) {
    Engine engine;
    GreeterHost& host = engine.GetScene().CreateObject("GreeterHost").AddComponent<GreeterHost>();
    const InterfaceRef<Greeter> direct(host);
    const InterfaceRef<Greeter> found = InterfaceRef<Greeter>::Of(&host);
    const InterfaceRef<Named> base = direct;
    // Named as the element type lets the Greeter pointers convert to their base, so one loop
    // checks all three references.
    for (const Named* named : std::initializer_list<const Named*>{direct.Get(), found.Get(), base.Get()}) {
        ASSERT_NE(named, nullptr);
        EXPECT_STREQ(named->Name(), "host");
    }
    // The interface pointer is the address of the Greeter part inside the host, whereas
    // GetComponent gives back the component's own address.
    EXPECT_EQ(direct.Get(), static_cast<Greeter*>(&host));
    EXPECT_EQ(direct.GetComponent(), &host);
    EXPECT_TRUE(direct == found);

    // The object goes at the end of the frame, so the references are checked after Step; from then
    // on the plain host reference must not be used.
    engine.GetScene().Destroy(host.GetSceneObject());
    engine.Step();
    EXPECT_FALSE(direct);
    EXPECT_EQ(found.Get(), nullptr);
    EXPECT_EQ(base.Get(), nullptr);
    EXPECT_EQ(direct.GetComponent(), nullptr);
}

TEST(InterfaceRef, AComponentWithoutTheInterfaceOrNoneGivesAnEmptyReference) {
    Engine engine;
    PlainComponent& plain = engine.GetScene().CreateObject("PlainComponent").AddComponent<PlainComponent>();
    const InterfaceRef<Greeter> none = InterfaceRef<Greeter>::Of(&plain);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.GetComponent(), nullptr) << "holds nothing it cannot be used as";
    EXPECT_FALSE(InterfaceRef<Greeter>::Of(nullptr));
    EXPECT_FALSE(InterfaceRef<Greeter>());
}
