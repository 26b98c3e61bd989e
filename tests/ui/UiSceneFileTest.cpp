/*
 * Writes a small JSON scene to a temporary file, loads it through the scene loader and checks that
 * the settings have reached the components. It covers plain numbers, nested padding, a vector,
 * references to objects by name and a reference to a shared asset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "ui/BaseCanvasState.h"
#include "ui/FadeCanvasStateTransition.h"
#include "ui/FormLayoutGroup.h"
#include "ui/HorizontalCamera.h"
#include "ui/UIScaler.h"
#include "ui/UiComponents.h"

using namespace platform;

namespace {

// References are written as names: "Menu" and "Sign" mean objects in the list below, while
// "quickFade" means the entry under assets.
const char* kScene = R"({
  "assets": { "quickFade": { "type": "FadeCanvasStateTransition", "settings": { "duration": 0.5 } } },
  "objects": [
    { "name": "Camera", "components": [
        { "type": "HorizontalCamera", "settings": { "m_fieldOfView": 90, "m_orthographicSize": 4 } } ] },
    { "name": "Menu" },
    { "name": "Screens", "components": [
        { "type": "BaseCanvasState", "settings": { "canvas": "Menu", "transition": "quickFade" } } ] },
    { "name": "Form", "components": [
        { "type": "FormLayoutGroup", "settings": {
            "padding": { "left": 4, "right": 6, "top": 2, "bottom": 8 }, "labelWidth": 0.4, "verticalGap": 3 } } ] },
    { "name": "Sign" },
    { "name": "Spot", "components": [
        { "type": "UIScaler", "settings": { "objectToScale": "Sign", "objectScale": [2, 2, 2] } } ] }
  ]
})";

TEST(UiSceneFileTest, SceneFilesAuthorTheUiComponentsAndTheFadeAsset) {
    // Has to come before the load, since the file names its components and the fade asset by type.
    RegisterUiComponents();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ui-scene-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(file) << kScene;
    Engine engine;
    const LoadResult result = SceneLoader::Of(engine).LoadScene(file);
    // Removed before the result is checked, because a failed assertion leaves the test at once and
    // would leave the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(result) << result.error;
    engine.Step();  // the new scene replaces the old one on the next frame
    // Fetched after the step, as an earlier reference would belong to the scene that has been
    // replaced.
    Scene& scene = engine.GetScene();

    const BaseCanvasState& state = *scene.Find("Screens")->GetComponent<BaseCanvasState>();
    EXPECT_EQ(state.canvas.Get(), scene.Find("Menu"));
    ASSERT_NE(state.transition, nullptr);
    // The cast is to a reference, so an asset of another type throws and fails the test instead of
    // giving a null pointer.
    EXPECT_FLOAT_EQ(dynamic_cast<const FadeCanvasStateTransition&>(*state.transition).duration, 0.5f);
    // The file does not mark Menu as inactive, so it is the canvas state that has closed it by
    // now.
    EXPECT_FALSE(scene.Find("Menu")->ActiveSelf());

    const FormLayoutGroup& form = *scene.Find("Form")->GetComponent<FormLayoutGroup>();
    EXPECT_EQ(form.Padding().left, 4);
    EXPECT_EQ(form.Padding().bottom, 8);

    const HorizontalCamera& horizontal = *scene.Find("Camera")->GetComponent<HorizontalCamera>();
    EXPECT_FLOAT_EQ(horizontal.FieldOfView(), 90);
    EXPECT_FLOAT_EQ(horizontal.OrthographicSize(), 4);

    const UIScaler& scaler = *scene.Find("Spot")->GetComponent<UIScaler>();
    EXPECT_EQ(scaler.objectToScale.Get(), scene.Find("Sign"));
    // The three-number array [2, 2, 2] in the file becomes one vector.
    EXPECT_EQ(scaler.objectScale, glm::vec3(2));
}

}  // namespace
