#include "ui/UiComponents.h"

#include "idle/TapToFastForward.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/LayoutGroup.h"
#include "player/TouchJoystick.h"
#include "ui/BaseCanvasState.h"
#include "ui/CameraFade.h"
#include "ui/FadeCanvasStateTransition.h"
#include "ui/FormLayoutGroup.h"
#include "ui/GuiRaycast.h"
#include "ui/HorizontalBox.h"
#include "ui/HorizontalCamera.h"
#include "ui/UIScaler.h"
#include "ui/VerticalBox.h"

void RegisterUiComponents() {
    platform::ComponentRegistry& components = platform::ComponentRegistry::Global();
    components.Register<platform::LayoutElement>("LayoutElement");
    components.Register<HorizontalBox>("HorizontalBox");
    components.Register<VerticalBox>("VerticalBox");
    components.Register<FormLayoutGroup>("FormLayoutGroup");
    components.Register<UIScaler>("UIScaler");
    components.Register<HorizontalCamera>("HorizontalCamera");
    components.Register<CameraFade>("CameraFade");
    components.Register<BaseCanvasState>("BaseCanvasState");
    platform::AssetRegistry::Global().Register<FadeCanvasStateTransition>("FadeCanvasStateTransition");
    IdleFramework::TapToFastForward::pointOverGui = &GuiRaycast::PointOverGui;
    // The joystick sits below the interface folder and asks it, through this, what the finger is over.
    TouchJoystick::SetPointOverGui(&GuiRaycast::PointOverGui);
}
