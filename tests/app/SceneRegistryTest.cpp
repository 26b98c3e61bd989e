/*
 * Checks that component and asset settings survive a trip through JSON, and that the links named
 * in a scene file work once it is loaded. The tables hold settings as JSON text; the fixture turns
 * them into scene files in a temporary folder, loads them through SceneLoader, steps the engine
 * once and writes the components back to JSON for comparison. The round trip loads twice, first to
 * learn the defaults and then with the tables laid over them. The other tests load a small economy
 * and follow one purchase through it, and feed the loader bindings that it has to refuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScenes.h"
#include "foundation/GameLayers.h"
#include "idle/CurrencyController.h"
#include "idle/CurrencyData.h"
#include "idle/IdleManager.h"
#include "idle/ProductController.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeData.h"
#include "idle/UpgradeModifierController.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/platform/assets/AssetTestTypes.h"

using namespace IdleFramework;
using platform::Json;

namespace {

// Settings that differ from every default, so a value that lands in the wrong member (or nowhere) shows.
// Numbers are exact in single precision.
struct Authored {
    // The registered name, not a C++ class name taken on trust: rows of kComponents are looked up
    // among the component registry's names and rows of kAssets in the asset registry, and a name
    // that is missing there fails the test.
    const char* type;
    // JSON text of an object, parsed when the test runs. It needs to list only the settings under
    // test, because the rest are filled in from the type's defaults.
    const char* settings;
};

// Rows are matched to registered types by name, so their order is free. A registered type without
// a row is still round-tripped, but with its defaults only. A value like "Targets/Upgrade" is a
// path into the kTargets tree, "gem_data" is an asset of kTargetAssets and "coin" is the template
// added in LoadEveryType; a new row that refers to anything else needs its target added there
// first. References must come back out as the same path or id that went in.
const std::vector<Authored> kComponents = {
    {"IdleManager",
     R"({"persistent": false, "saveImplementation": "Targets/Save", "maxLevel": 50, "levelModifier": "Targets/LevelXp",
         "levelReward": "Targets/Product", "currencies": ["Targets/Currency"], "upgrades": ["Targets/Upgrade"],
         "baseSpeedMultiplier": 2, "maxAnimationSpeedMultiplier": 4, "speedMultipliers": ["Targets/Modifier"],
         "fastForwardSpeedMultiplier": 6})"},
    {"CurrencyController", R"({"id": "gems", "prefix": "gems", "currencyData": "gem_data", "amount": 5})"},
    {"UpgradeController",
     R"({"id": "speed", "prefix": "speed", "title": "Speed", "icon": "boots", "upgradeData": "speed_data",
         "baseUpgrade": "Targets/Upgrade", "baseUpgradeIncreaseMethod": "Percent", "baseUpgradeIncrease": 2,
         "basePrice": 10, "inheritLevel": true, "inheritPriceMethod": "BasePrice", "increaseMethod": "Percent",
         "priceIncrease": 0.5, "level": 3, "maxLevel": 9, "unlocked": false,
         "unlocksAtBaseUpgradeLevelMethod": "MaxLevel", "unlocksAtBaseUpgradeLevel": 2,
         "modifiers": ["Targets/Modifier"]})"},
    {"UpgradeModifierController",
     R"({"id": "speed", "upgrade": "Targets/Upgrade", "type": "Add", "useRelativeLevel": true, "baseModifier": 2,
         "increaseMethod": "Percent", "modifierIncrease": 1.5, "maxModifier": 8, "minModifier": 0.5,
         "unlocksWithUpgrade": true})"},
    {"StaticModifierController", R"({"modifier": 3, "type": "Add"})"},
    {"LevelModifierController",
     R"({"type": "Add", "baseModifier": 30, "increaseMethod": "Percent", "modifierIncrease": 20, "maxModifier": 500})"},
    {"ProductController",
     R"({"currency": "Targets/Currency", "baseProduct": "Targets/Product", "baseProductPriceMethod": "CurrentPrice",
         "baseProductIncreaseMethod": "Percent", "baseProductIncrease": 4, "basePrice": 5,
         "priceModifiers": ["Targets/Modifier", "Targets/LevelXp"], "xp": 10})"},
    {"VisualLevelController",
     R"({"minLevel": 2, "maxLevel": 4, "sceneObjects": ["Targets/Upgrade", "Targets"]})"},
    {"VisualUpgradeController", R"({"minLevel": 1, "upgrade": "Targets/Upgrade"})"},
    {"TapToFastForward", R"({"guiLayers": 48, "tapTimeout": 0.5, "tapTime": 0.25})"},
    {"SaveImplementation", R"({"saveLocation": "DataFile", "autoSave": false})"},
    {"SavedEntityImplementation", R"({"id": "9b3f6c1e-5a2d-4f7b-8c0e-d41a27e6b953", "ignore": true})"},
    {"NavMeshSource", R"({"role": "Obstacle", "area": 3, "centre": [1, 2, 3], "size": [4, 5, 6]})"},
    {"BoxCollider", R"({"isTrigger": true, "center": [1, 0, 0], "size": [2, 3, 4]})"},
    {"SphereCollider", R"({"isTrigger": true, "center": [0, 1, 0], "radius": 2})"},
    {"CapsuleCollider", R"({"center": [0, 0, 1], "radius": 0.25, "height": 3, "direction": 2})"},
    {"Rigidbody",
     R"({"mass": 2, "useGravity": false, "isKinematic": true, "freezeRotation": true, "drag": 0.5,
         "angularDrag": 1})"},
    {"CharacterController",
     R"({"center": [0, 1, 0], "radius": 0.375, "height": 1.75, "slopeLimit": 30, "stepOffset": 0.25,
         "skinWidth": 0.0625, "minMoveDistance": 0.125})"},
    // Look
    {"MeshRenderer",
     R"({"shape": "Capsule", "color": [0.5, 0.25, 0, 1], "blobShadowRadius": 0.75, "castShadows": false,
         "ripple": 0.5})"},
    {"Camera",
     R"({"projection": "Orthographic", "fieldOfView": 45, "orthographicSize": 8, "nearClipPlane": 0.5,
         "farClipPlane": 200, "priority": 2, "backgroundColor": [0.5, 0.25, 0, 1]})"},
    {"Light",
     R"({"color": [0.5, 0.5, 1], "intensity": 0.75, "shadows": false, "shadowStrength": 0.5,
         "shadowDistance": 20, "shadowResolution": 512})"},
    {"RenderEnvironment",
     R"({"skyAmbient": [0.5, 0.5, 1], "groundAmbient": [0.5, 0.25, 0], "fog": false, "fogColor": [1, 1, 1],
         "fogStart": 10, "fogEnd": 20})"},
    {"ParticleEffect",
     R"({"settings": {"duration": 2, "loop": true, "playOnAwake": false, "burstCount": 5, "ratePerSecond": 10,
         "lifetime": 0.5, "speed": 1, "speedVariation": 0.25, "size": 0.5, "endSize": 1, "gravity": 0,
         "spreadDegrees": 180, "endColor": [0, 0, 0, 1], "shape": "Quad", "maxParticles": 50},
         "color": [1, 0.5, 0, 1]})"},
    {"Hover", R"({"height": 0.5, "cyclesPerSecond": 2})"},
    {"Animator",
     R"({"speed": 2, "motion": {"walkParameter": "Speed", "walkThreshold": 0.5, "bobHeight": 0.25,
         "stepsPerUnit": 2, "leanDegrees": 10, "swayDegrees": 5, "swayPerSecond": 1}})"},
    {"Canvas",
     R"({"renderMode": "WorldSpace", "sortingOrder": 3, "referenceResolution": [640, 360],
         "matchWidthOrHeight": 1, "constantScaleFactor": 2, "billboard": true})"},
    {"RectTransform",
     R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "anchoredPosition": [10, -20],
         "sizeDelta": [30, 40]})"},
    {"Image", R"({"color": [0, 0, 0, 0.5], "raycastTarget": false, "fillAmount": 0.25})"},
    {"TextLabel",
     R"({"color": [1, 0, 0, 1], "raycastTarget": false, "text": "250", "fontSize": 6, "alignment": "BottomLeft",
         "wordWrapping": false, "billboard": false})"},
    {"Slider",
     R"({"fillRect": "Targets/Bar", "minValue": 2, "maxValue": 10, "wholeNumbers": true, "value": 4,
         "interactable": false})"},
    {"LevelLoader",
     R"({"listIndex": 1, "scenes": ["loading", "demo"], "loadingScreen": "Targets", "slider": "Targets/Bar"})"},
    {"Button", R"({"interactable": false, "disabledTint": [0.5, 0.5, 0.5, 1]})"},
    // Interaction
    {"InteractionActor", R"({"canInteract": false, "actorType": ["Player", "FOV"]})"},
    {"InteractionTrigger",
     R"({"interactionType": "None", "actorType": ["Customer"], "controller": "Targets/Step"})"},
    {"StepInteractionController",
     R"({"interactionType": "None", "actorType": ["FOV"], "interactable": false, "allowMultiple": true,
         "maxTimeout": 2, "minTimeout": 0.5, "timeoutSmoothing": 0.25})"},
    {"TimerInteractionController",
     R"({"actorType": ["Player", "Customer"], "repeats": false, "timeout": 3})"},
    {"TriggerShapeController",
     R"({"radius": 2, "minScale": 0.5, "maxScale": 2, "ring": "Targets/Label", "collider": "Targets/Sphere"})"},
    {"TriggerHintController", R"({"trigger": "Targets/Trigger"})"},
    // Land and player
    {"UnlockableController",
     R"({"unlocked": true, "lockedState": "Targets/Label", "unlockedState": "Targets/Sphere"})"},
    {"UnlockController",
     R"({"allowMultiple": true, "minSpend": 2, "maxSpend": 50, "cost": {"currencyData": "gem_data", "amount": 75},
         "costLabel": "Targets/Label", "resourceTemplate": "coin", "resourceScale": 1})"},
    {"UnlockableFeatureController", R"({"unlockable": "Targets/Tile", "content": "Targets/Label"})"},
    {"UnlockEffectController", R"({"unlockable": "Targets/Tile", "effect": "coin"})"},
    {"RotateAroundPoint",
     R"({"rotationSpeed": 20, "pivot": "Targets", "axis": [1, 0, 0], "randomAxis": false})"},
    {"TileController",
     R"({"unlocked": true, "lockedState": "Targets/Sphere", "unlockedState": "Targets/Label"})"},
    {"TileUnlockInteractionTrigger",
     R"({"maxTimeout": 0.5, "minSpend": 4, "maxSpend": 40, "tileCurrency": "gem_data", "tilesRequiredToUnlock": 3,
         "unlockCost": {"currencyData": "gem_data", "amount": 1500}, "unlockXp": 25, "tileContainer": "Targets/Tile",
         "triggersContainer": "Targets", "costContainer": "Targets/Sphere", "pad": "Targets/Sphere", "costLabel": "Targets/Label",
         "coinIcon": "Targets/Label", "tileIcon": "Targets/Sphere", "unlockFx": "coin", "coinTemplate": "coin"})"},
    {"TileCollisionController",
     R"({"tile": "Targets/Tile", "colliders": ["Targets/Sphere", null, "Targets/Sphere", null], "alwaysUpdate": true,
         "layerMask": 256})"},
    {"TileFeatureController",
     R"({"autoDetect": true, "tile": "Targets/Tile", "tiles": ["Targets/Tile", "Targets/Tile"],
         "content": "Targets/Label", "hint": "Targets/Sphere", "layerMask": 256})"},
    {"BridgeController", R"({"tile": "Targets/Tile"})"},
    {"PropClearing", R"({"radius": 3.5, "burrow": true})"},
    {"TilePropsController", R"({"seed": 7, "halfSize": 5, "growDelay": 0.25, "growSeconds": 2})"},
    {"DoorController", R"({"animator": "Targets/Animator", "mask": 1024})"},
    {"LandTileController",
     R"({"pathType": 2, "pathOrientation": 1, "captured": true, "capturedPathType": 3, "capturedPathOrientation": 2,
         "pathContainer": "Targets/Label", "basicTile": "Targets/Sphere"})"},
    {"PlayerController",
     R"({"speed": 4, "maxSpeed": 9, "controllable": true, "animator": "Targets/Animator", "character": "Targets/Label",
         "ragdoll": "Targets/Sphere", "rope": ["Targets/Label", "Targets/Sphere"], "ropeParent": "Targets/Sphere",
         "FOV": "Targets/Tile", "upgradeFxTemplate": "coin", "runFX": "Targets/Step"})"},
    {"CharacterMovement",
     R"({"m_WalkSpeed": 3, "m_RunSpeed": 7, "m_LimitDiagonalSpeed": false, "m_ToggleRun": true, "m_JumpSpeed": 5,
         "m_Gravity": 12, "m_FallingThreshold": 4, "m_SlideWhenOverSlopeLimit": true, "m_SlideOnTaggedObjects": true,
         "m_SlideSpeed": 9, "m_AirControl": true, "m_AntiBumpFactor": 0.5, "m_AntiBunnyHopFactor": 3,
         "character": "Targets/Label"})"},
    {"TouchJoystick",
     R"({"radius": 250, "smoothing": 0.5, "curve": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
         {"time": 1, "value": 1, "inTangent": 0.5, "outTangent": 0}]}, "camera": "Targets/Camera",
         "joystick": "Targets/Canvas/Rect", "ring": "Targets/Canvas/Rect", "thumbstick": "Targets/Canvas/Rect", "fadeTime": 0.25})"},
    {"CharacterMoveWithPlatform", R"({"activePlatform": "Targets/Sphere"})"},
    {"JoystickControler",
     R"({"canvas": "Targets/Canvas", "joystickBAckground": "Targets/Image", "joystick": "Targets/Image",
         "isEnabled": true, "radius": 150})"},
    {"JoystickCharacterMover",
     R"({"speedSmoothing": 0.5, "controller": "Targets/Mover", "lookObject": "Targets/Label",
         "animator": "Targets/Animator", "movementActive": false, "playerSpeed": 3})"},
    {"RidingCreatureController",
     R"({"actorType": ["FOV"], "characterMover": "Targets/Mover", "mountParent": "Targets/Label", "thirdCam": "Targets/Camera",
         "speed": 6, "turnSmooth": 0.25})"},
    {"BodyPartController",
     R"({"spinningSpeed": 20, "timeToScale": 3, "unmergeVFX": "coin", "mergeVFX": "coin",
         "materialVFX": {"color": [1, 0.5, 0.25, 1], "lit": false}})"},
    {"LookAt", R"({"target": "Targets/Camera", "rotation": [0, 180, 0]})"},
    {"PetMovementController",
     R"({"characterMover": "Targets/Mover", "thirdCam": "Targets/Camera", "rope": ["Targets/Label"], "speed": 3,
         "turnSmooth": 0.5, "character": "Targets/Sphere"})"},
    {"PetProceduralAnimation",
     R"({"legTargets": ["Targets/Label", "Targets/Sphere"], "stepSize": 0.5, "smoothness": 3, "stepHeight": 0.25,
         "bodyOrientation": false, "raycastRange": 2, "velocityMultiplier": 10})"},
    {"CanvasGroup", R"({"alpha": 0.5, "interactable": false, "blocksRaycasts": false})"},
    {"FollowCamera",
     R"({"target": "Targets/Label", "offset": [0, 5, -5], "smoothTime": 0.5, "revealScale": 2, "revealSeconds": 3})"},
    {"ViewFraming", R"({"referenceAspect": 1.5, "maxFieldOfView": 70, "focusDistance": 12})"},
    {"CutawayCamera", R"({"delay": 2})"},
    {"HudBand", R"({"panels": ["Targets/Canvas/Rect"]})"},
    {"GameManager",
     R"({"persistent": false, "player": "Targets/Player", "labXPosition": -12, "indoorsSpeedBoost": 2,
         "indoorCam": "Targets/Camera"})"},
    // Shop
    {"ResourceController",
     R"({"resourceType": ["Product"], "resourceColor": ["Red"], "value": {"currencyData": "gem_data", "amount": 5},
         "size": [1, 0.5, 1]})"},
    {"DisplayStackController", R"({"positions": ["Targets/Label", "Targets/Sphere"]})"},
    {"MoneyStackController",
     R"({"size": 12, "stackContainer": "Targets/Label", "maxRows": 3, "maxCols": 4, "spacing": [0.5, 0.25, 0.5],
         "moneyTemplate": "coin"})"},
    {"ResourceStackController",
     R"({"size": 6, "stackContainer": "Targets/Label", "poleEnd": "Targets/Sphere"})"},
    {"ResourceGenerator", R"({"itemTemplate": "coin", "force": [0, 2, 1], "randomizeForce": [0.5, 0, 0.5]})"},
    {"CollectibleController",
     R"({"resourceType": ["Basic"], "amount": {"currencyData": "gem_data", "amount": 10}, "timeToCollect": 0.5,
         "collectible2D": "coin", "collectCollider": "Targets/Sphere"})"},
    {"CoinCollectibleController", R"({"content": "Targets/Label"})"},
    {"CollectibleGenerator", R"({"collectibleTemplate": "coin", "timeToGenerate": 0.5})"},
    {"MoneyStackCollectibleGenerator",
     R"({"collectibleTemplate": "coin", "timeToGenerate": 0.25, "ySize": 0.25})"},
    {"LauncherCollectibleGenerator",
     R"({"collectibleTemplate": "coin", "force": [1, 2, 0], "randomizeForce": [0, 0.5, 0]})"},
    {"MergingStationController",
     R"({"actorType": ["Player", "FOV"], "enclosures": ["Targets/Label", "Targets/Sphere"],
         "acceptableCreatures": ["Beetle", "Elephant"], "creatureIcons": ["Targets/Label"],
         "deliveryPoint": "Targets/Label", "display": "Targets/Sphere", "customerInteractTransform": ["Targets/Label"],
         "displayMaxCapacity": 3, "eggExit": "Targets/Sphere", "breedingTime": 2.5, "egg": "coin",
         "offspringData": "beetlephant_data", "mergeVFX": "coin", "mergeCam": "Targets/Label", "firstMerge": false})"},
    {"CustomerManager",
     R"({"persistent": false, "mergingStations": ["Targets/Station"], "specialMergingStations": "Targets/Station",
         "cashierMoneyLauncher": "Targets/Coins", "customerTemplate": "coin", "maxCustumers": 3, "timeout": 6,
         "timeForNewVisitor": 4, "dstThreshold": 2, "cashier": "Targets/Coins",
         "visitAmount": {"currencyData": "gem_data", "amount": 300}, "customerWaitingLine": "Targets/Label"})"},
    {"CustomerSpawnerController",
     R"({"persistent": false, "mergingStations": ["Targets/Station"], "specialMergingStations": ["Targets/Station"],
         "customerTemplate": "coin", "maxCustumers": 2, "timeout": 4})"},
    {"CustomerStateController", R"({"character": "Targets/Label", "animator": "Targets/Animator"})"},
    {"CustomerModel", R"({"hatChance": 0.75})"},
    {"CashierController",
     R"({"actorType": ["Player", "FOV"], "moneyStack": ["Targets/Label", "Targets/Sphere"],
         "cashierTransform": "Targets/Label", "customerLine": "Targets/Sphere"})"},
    // Creatures
    {"NavAgent",
     R"({"speed": 5, "acceleration": 10, "radius": 0.25, "height": 1.5, "stoppingDistance": 0.5, "autoBraking": false,
         "areaMask": 9})"},
    {"MeshCollider", R"({"isTrigger": true, "center": [0, 1, 0], "convex": true})"},
    {"CreatureManager", R"({"persistent": false, "catchVFX": "coin", "rope": "coin"})"},
    {"CreatureUIController",
     R"({"locker": "Targets/Label", "catchingLevelText": "Targets/Label", "height": 2})"},
    {"EggController", R"({"creatureData": "creature_data"})"},
    {"CreatureStateController",
     R"({"character": "Targets/Label", "animator": "Targets/Animator", "creatureData": "creature_data",
         "runVFX": "Targets/Sphere"})"},
    {"CreatureSpawnerController",
     R"({"creaturesNest": [{"maxSpawnedCreatures": 3, "size": 4, "creatureToSpawn": "creature_data",
         "origin": [1, 0, 2], "isSpecial": true}]})"},
    {"FieldOfView",
     R"({"animator": "Targets/Animator", "viewRadius": 6, "viewAngle": 60, "targetLayer": 2048, "obstacleLayer": 1,
         "meshResolution": 1, "meshFilter": "Targets/Renderer", "meshCollider": "Targets/Cone",
         "edgeResolveIterations": 6, "edgeDstThreshold": 0.25, "delay": 0.5,
         "faintColor": [1, 1, 1, 0.25], "huntingColor": [1, 0.5, 0, 0.75]})"},
    {"CreatureCaptureController",
     R"({"actorType": ["FOV"], "interactable": false, "timeout": 3, "huntingBar": "Targets/Bar"})"},
    {"RopeController", R"({"target": "Targets/Label", "speed": 3, "scale": 0.5})"},
    {"RopeRoot",
     R"({"BodyMass": 2, "ColliderRadius": 0.25, "JointSpring": 0.5, "JointDamper": 2, "RotationOffset": [0, 90, 0],
         "PositionOffset": [0, 1, 0]})"},
    {"DistanceJoint3D",
     R"({"ConnectedBody": "Targets/Sphere", "DetermineDistanceOnStart": false, "Distance": 2, "Spring": 0.5,
         "Damper": 2})"},
    {"RopeLine",
     R"({"points": ["Targets/Label", "Targets/Sphere"], "thickness": 0.25, "color": [1, 0, 0, 1]})"},
    {"CreatureEntryController",
     R"({"actorType": ["Player", "FOV"], "enclosure": "Targets/Sphere", "acceptableCreatures": ["Beetle", "Elephant"],
         "enclosureMaxCapacity": 3, "creatureIcon": "Targets/Image"})"},
    {"CreatureModel", R"({"look": ["Snail"], "size": 1.5})"},
    // Main overlay
    {"UIManager",
     R"({"persistent": false, "mainCanvas": "Targets/Canvas", "levelText": "Targets/Label", "moneyText": "Targets/Label",
         "creatureText": "Targets/Label", "moneyIcon": "Targets/Image", "maxText": "Targets/Label",
         "upgradeCanvas": "Targets/Canvas", "upgradePanels": ["Targets/Card"], "unlockUI": "Targets/Image",
         "unlockableCreatures": ["Targets/Image", "Targets/Label"], "huntingLevelText": "Targets/Label",
         "specialUnlockUI": "Targets/Image", "specialHuntingLevelText": "Targets/Label"})"},
    {"UpgradePanel",
     R"({"upgradeIcon": "Targets/Image", "coinIcon": "Targets/Image", "upgradeLevel": "Targets/Label",
         "upgradeCost": "Targets/Label", "upgradeBtn": "Targets/Button", "disable": "Targets/Image",
         "buyInfo": "Targets/Label", "maxedInfo": "Targets/Image", "coinVFX": "coin", "upgrade": "Targets/Upgrade"})"},
    {"UpgradeUIController", R"({"actorType": ["Customer"], "interactable": false})"},
    {"LevelUpPopup",
     R"({"overlay": "Targets/Group", "closeButton": "Targets/Button", "confirmButton": "Targets/Button",
         "levelText": "Targets/Label", "rewardText": "Targets/Label"})"},
    {"RoundedPanel",
     R"({"cornerRadius": 12, "shadowSize": 4, "shadowOffset": [2, -2], "shadowAlpha": 0.5, "rimWidth": 1,
         "pixelsPerUnit": 0.25})"},
    {"UiIcon", R"({"icon": "coin"})"},
    {"HideObjectButtonAction", R"({"button": "Targets/Button", "target": "Targets/Label"})"},
    {"WorldLabel", R"({"fadeSeconds": 0.5})"},
    {"WorldLabelBlocker", R"({})"},
    {"FitWidthToText", R"({"text": "Targets/Label", "margin": 12})"},
    // Tutorial
    {"OnboardingManager",
     R"({"actions": ["Targets/Action"], "arrow3D": "coin", "arrow": "Targets/Image", "compass": "Targets/Label",
         "compassArrow": "Targets/Sphere", "minCompassDistance": 4, "hintPanel": "Targets/Image",
         "hintText": "Targets/Label", "hintGivesWayTo": ["Targets/Sphere"]})"},
    {"OnboardingReference", R"({"id": "cashier"})"},
    {"UnlockTileOnboardingAction",
     R"({"target": "Targets/Tile", "targetId": "tile", "targetOffset": [0, 2, 0], "showArrow": false,
         "showCompass": false, "controller": "Targets/Tile", "hint": "Buy land"})"},
    {"CheckUpgradeLevelOnboardingAction", R"({"upgrade": "Targets/Upgrade", "level": 2})"},
    {"MergeCreaturesOnboardingAction", R"({"stationController": "Targets/Step"})"},
    {"RecieveMoneyOnboardingAction", R"({"controller": "Targets/Step", "station": "Targets/Station"})"},
    {"CheckCurrencyOnboardingAction", R"({"amount": {"currencyData": "gem_data", "amount": 60}})"},
    {"CheckPlayerTriggerOnboardingAction", R"({"targetId": "door"})"},
    {"TapToAttackOnboardingAction", R"({"ui": "Targets/Label"})"},
    {"SetActiveAfterOnboardingAction", R"({"action": "Targets/Action", "targetObjects": ["Targets/Label"]})"},
    {"SetInteractableAfterOnboardingAction",
     R"({"action": "Targets/Action", "targetObjects": ["Targets/Step"]})"},
    {"UnlockUpgradeAfterOnboardingAction", R"({"action": "Targets/Action", "upgrade": "Targets/Upgrade"})"},
    {"ToggleObjectOnboardingAction", R"({"targetObject": "Targets/Label", "delay": 2, "active": false})"},
    {"CatchCreatureOnboardingAction",
     R"({"firstCreature": {"maxSpawnedCreatures": 2, "size": 4, "creatureToSpawn": null, "origin": [1, 0, 2]},
         "secondCreature": {"maxSpawnedCreatures": 3, "size": 2, "creatureToSpawn": null, "origin": [-1, 0, 2]}})"},
};

// Settings for asset types, held to the same two rules as the component rows: the key must exist
// and the value must differ from the default. CreatureData refers to "gem_data" and "coin", which
// arrive with the first scene file, so these rows can be loaded only after LoadEveryType has run.
const std::vector<Authored> kAssets = {
    {"CurrencyData", R"({"id": "gems", "title": "Gems", "icon": "gem"})"},
    {"UpgradeData", R"({"id": "speed", "title": "Speed", "icon": "boots"})"},
    {"StateTransition", R"({"enterDelay": 0.5})"},
    {"CreatureData",
     R"({"id": "bat", "creatureName": "Bat", "creatureType": ["Bat"], "icon": "bat",
         "amount": {"currencyData": "gem_data", "amount": 40}, "creaturePartnersType": ["Scorpion"],
         "creatureTemplate": "coin", "mergeVFXMaterial": [0.5, 0.25, 1, 1], "maxWanderTime": 3, "minWanderTime": 1,
         "fleeingDistance": 4, "fleeingSpeed": 8, "fleeingAngle": 30, "catchingTime": 3.5, "catchingLevel": 2})"},
};

// What the targets of the references above carry; the whole tree stays asleep.
const char* kTargets = R"({"name": "Targets", "active": false, "layer": "Tile", "children": [
    {"name": "Save", "components": [{"type": "SaveImplementation"}]},
    {"name": "LevelXp", "components": [{"type": "LevelModifierController"}]},
    {"name": "Product", "components": [{"type": "ProductController"}]},
    {"name": "Currency", "components": [{"type": "CurrencyController"}]},
    {"name": "Upgrade", "components": [{"type": "UpgradeController"}]},
    {"name": "Modifier", "components": [{"type": "UpgradeModifierController"}]},
    {"name": "Label", "components": [{"type": "TextLabel"}]},
    {"name": "Sphere", "components": [{"type": "SphereCollider"}]},
    {"name": "Step", "components": [{"type": "StepInteractionController"}]},
    {"name": "Trigger", "components": [{"type": "InteractionTrigger"}]},
    {"name": "Tile", "components": [{"type": "TileController"}]},
    {"name": "Animator", "components": [{"type": "Animator"}]},
    {"name": "Renderer", "components": [{"type": "MeshRenderer"}]},
    {"name": "Cone", "components": [{"type": "MeshCollider"}]},
    {"name": "Camera", "components": [{"type": "Camera"}]},
    {"name": "Mover", "components": [{"type": "CharacterController"}]},
    {"name": "Player", "components": [{"type": "PlayerController"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "Rect", "components": [{"type": "RectTransform"}]}]},
    {"name": "Image", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Station", "components": [{"type": "MergingStationController"}]},
    {"name": "Coins", "components": [{"type": "CashierController"}, {"type": "MoneyStackCollectibleGenerator"}]},
    {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
    {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Group", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
    {"name": "Card", "components": [{"type": "RectTransform"}, {"type": "UpgradePanel"}]},
    {"name": "Action", "components": [{"type": "CheckPlayerTriggerOnboardingAction"}]}]})";

// The ids that the component and asset rows refer to. Most entries keep their defaults, since a
// reference needs only something of the right type to point at. "slow" has a second job:
// LoadEveryType looks it up to tell whether this set is already loaded, so renaming it means
// changing that check as well.
const char* kTargetAssets = R"({
    "gem_data": {"type": "CurrencyData"}, "speed_data": {"type": "UpgradeData"},
    "beetlephant_data": {"type": "CreatureData"},
    "slow": {"type": "StateTransition", "settings": {"enterDelay": 2}},
    "creature_data": {"type": "CreatureData"}})";

// Events are listeners, not values: they are bound and checked by the economy test below.
Json WithoutEvents(const Json& values) {
    // Starts as an empty object instead of null, because the result is fed back into a scene file
    // as a "settings" value and a type with nothing left to write must still give an object there.
    Json kept = Json::object();
    for (const auto& [key, value] : values.items()) {
        // Only top-level values are looked at, and the "listeners" key is what marks an event. For
        // example {"level": 3, "onUpgrade": {"listeners": []}} becomes {"level": 3}. An ordinary
        // setting that is an object with a key of that name would be dropped too.
        if (!(value.is_object() && value.contains("listeners")))
            kept[key] = value;
    }
    return kept;
}

// Fixture shared by the tests here. GoogleTest builds a new one for each test, so the engine, its
// loader and the temporary folder start afresh, while the component and asset registries are
// global and carry over. Member order matters: members are built from top to bottom and destroyed
// in reverse.
class SceneRegistryTest : public ::testing::Test {
protected:
    // Runs before each test and fills a registry that outlives the fixture, so RegisterComponents
    // has to bear being called again when several tests run in one process.
    void SetUp() override { app::RegisterComponents(); }

    // Loads one sleeping object per registered component type, each with the given settings.
    void LoadEveryType(const std::string& file, const std::vector<std::string>& names,
                       const std::vector<Json>& settings) {
        // The targets travel in the same file as the objects that refer to them, and are parsed
        // anew for each load, so paths such as "Targets/Save" lead to objects of the scene being
        // loaded and not to those of an earlier one.
        Json objects = Json::array({Json::parse(kTargets)});
        // The two vectors run in parallel: settings[i] belongs to names[i], so settings must be at
        // least as long as names. The caller keeps this by deriving both from the registry's list
        // of names.
        for (size_t i = 0; i < names.size(); ++i) {
            // The object is named after its component type, which is how Written finds it again.
            // It is inactive so that what is read back is what the loader put there, and not
            // something the component changed by running.
            objects.push_back(
                {{"name", names[i]},
                 {"active", false},
                 {"components", Json::array({{{"type", names[i]}, {"settings", settings[i]}}})}});
        }
        // Assets stay loaded from the first file on.
        Json scene = {{"objects", objects}};
        // One asset stands for the whole set, templates included. In the round-trip test
        // "defaults.json" brings them in, and "authored.json" is then written without these two
        // sections but can still refer to "coin" and "gem_data".
        if (!loader.Assets().FindAsset("slow")) {
            scene["assets"] = Json::parse(kTargetAssets);
            // An empty object is enough for a template here, because the rows only need the name
            // "coin" to resolve and to be written back; nothing in the round trip looks at what it
            // contains.
            scene["templates"] = {{"coin", Json::object()}};
        }
        // The scene goes through a real file, so the text form of each value is part of what is
        // tested. ASSERT_TRUE returns from the function it stands in, which is why this helper has
        // to stay void.
        const platform::LoadResult loaded = loader.LoadScene(folder.Write(file, scene.dump()));
        ASSERT_TRUE(loaded.ok) << loaded.error;
        engine.Step();
    }

    // Gives the current settings of the component of the given type as JSON, events left out. The
    // one name serves both to find the type in the registry and to find the object in the scene,
    // so it works only on scenes laid out by LoadEveryType. The null check is an EXPECT because
    // GoogleTest's fatal assertions cannot be used in a function that returns a value.
    Json Written(const std::string& name) {
        const platform::ComponentType* type = platform::ComponentRegistry::Global().Find(name);
        const platform::SceneObject* object = engine.GetScene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        // The registry entry supplies both steps: its find picks the component off the object and
        // its Write turns it into JSON. That lets one loop handle all the types without naming a
        // C++ class.
        return WithoutEvents(type->Write(*type->find(*object)));
    }

    // Fetches a component by its object's path from the scene root, such as "Economy/Base/Effect".
    // The object must exist and carry a T. The scene keeps ownership, so the reference is good
    // only until that object is destroyed.
    template <typename T>
    T& At(std::string_view path) {
        platform::SceneObject* object = engine.GetScene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<T>();
    }

    // Declared first, so it is in place before the engine is constructed and is still there while
    // the engine is torn down.
    QuietLog quiet;
    platform::Engine engine;
    // A reference obtained from the engine, not a loader of the fixture's own, so the engine must
    // be declared above it. Assets found through it last from one LoadScene to the next within a
    // test.
    platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
    // Write stores the text under the given file name and returns what the loader needs to open
    // it. Using a name again, as the loop over bad bindings does, puts new text in its place.
    TempDataFolder folder;
};

// Loads all the types with empty settings to learn their defaults, lays the table's values over
// those, loads again and expects exactly the merged JSON back. Because the expectation is a
// complete set of settings, it also catches a value that leaks into a member no row mentions.
// Asset types follow in a loop of their own.
TEST_F(SceneRegistryTest, EveryRegisteredTypeReadsBackTheSettingsItWrites) {
    // The order of this list is the index shared by none, settings and both loads, so it is
    // fetched once and must not be reordered in between.
    const std::vector<std::string> names = platform::ComponentRegistry::Global().Names();
    std::vector<Json> none(names.size(), Json::object());
    // A saved entity of a loaded scene must carry an id, so even the pass of defaults gives it one.
    const auto entity = std::find(names.begin(), names.end(), "SavedEntityImplementation") - names.begin();
    // A failed search gives the distance to the end, which equals names.size(). Stopping here
    // keeps the next line from writing past the end of the vector. The cast is there because the
    // distance is signed and the size is not.
    ASSERT_LT(entity, static_cast<long>(names.size()));
    // This id has to differ from the one in the SavedEntityImplementation row. It is written back
    // as if it were the type's default, and the check below demands that an authored value differ
    // from that.
    none[entity] = {{"id", "3d1b8a52-6f0e-4c27-9b4d-e5a8c7f60213"}};
    LoadEveryType("defaults.json", names, none);
    EXPECT_EQ(engine.GetScene().Find("Targets")->Layer(), kTileLayer) << "layer names are the physics ones";

    // Every type's defaults as written, with the table's settings on top.
    std::vector<Json> settings;
    // Must happen between the two loads: once "authored.json" is in, the same call would return
    // the authored values and the defaults would be lost.
    for (const std::string& name : names)
        settings.push_back(Written(name));
    // Overlays each row on the defaults of its type and checks that the row can prove something,
    // before anything is loaded. After this loop settings holds both the input of the second load
    // and the result expected from it.
    for (const Authored& authored : kComponents) {
        SCOPED_TRACE(authored.type);
        const auto index = std::find(names.begin(), names.end(), authored.type) - names.begin();
        ASSERT_LT(index, static_cast<long>(names.size())) << "not registered";
        const Json given = Json::parse(authored.settings);
        for (const auto& [key, value] : given.items()) {
            // Catches misspelt keys and settings that are read but never written. It has to come
            // before the indexing below, which would add a missing key as null and let the
            // comparison with the default pass. Events cannot be given in a row either, since
            // WithoutEvents has already taken their keys out.
            ASSERT_TRUE(settings[index].contains(key)) << key << " is not a setting";
            // If the default of the Slider's "minValue" were also 2, a reader that ignored the key
            // would still write 2 and the round trip would pass. This is an EXPECT, so one run
            // reports all such values of a row.
            EXPECT_NE(settings[index][key], value) << key << " is its default: the case shows nothing";
            // Replaces the value whole instead of merging it. A nested object, such as "motion" of
            // the Animator or "settings" of the ParticleEffect, must therefore spell out its
            // members just as the type writes them, because none of its defaults survive.
            settings[index][key] = value;
        }
    }

    // The objects carry the same names as in the first load, and Written searches by name alone,
    // so the comparison below relies on this load having taken the place of the earlier objects.
    LoadEveryType("authored.json", names, settings);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // An exact comparison, which is why the table sticks to numbers that single precision can
        // hold. 0.375 comes back unchanged, while 0.1 stored in a float and widened again is about
        // 0.1000000015 and would no longer equal the 0.1 in the file.
        EXPECT_EQ(Written(names[i]), settings[i]);
    }

    // Assets need no scene object, so each row gets its own defaults, its own file and its own
    // check in a single pass.
    for (const Authored& authored : kAssets) {
        SCOPED_TRACE(authored.type);
        const platform::AssetType* type = platform::AssetRegistry::Global().Find(authored.type);
        ASSERT_NE(type, nullptr);
        // A newly created instance that has read no settings shows the defaults directly, where
        // components needed a whole scene load for that.
        Json expected = type->Write(*platform::AssetRegistry::Create(*type, "fresh"));
        const Json given = Json::parse(authored.settings);
        for (const auto& [key, value] : given.items()) {
            ASSERT_TRUE(expected.contains(key)) << key << " is not a setting";
            EXPECT_NE(expected[key], value) << key << " is its default";
            expected[key] = value;
        }
        // For example "authored_CurrencyData". The prefix keeps the id apart from those of
        // kTargetAssets, and the same string names the file.
        const std::string id = std::string("authored_") + authored.type;
        // The doubled braces matter. A braced list becomes a JSON object when its elements are all
        // pairs that begin with a string, so {{id, ...}} is an object with one key, while {id,
        // ...} would be an array of two values.
        const Json file = {{"assets", {{id, {{"type", authored.type}, {"settings", expected}}}}}};
        ASSERT_TRUE(loader.LoadAssets(folder.Write(id + ".json", file.dump())));
        // Looking the asset up by id shows that it was stored under the key used in the file. Its
        // output is compared whole, without the event filter used for components.
        EXPECT_EQ(type->Write(*loader.Assets().FindAsset(id)), expected);
    }
}

// One small economy with all its links given as paths or ids. Base costs 100 and 50 more per
// level; Effect, tied to Base, starts at 1 and grows by 0.5 per level; Sale is worth 10 times
// Effect and gives 5 xp; Child takes twice Base's current price. Base and Effect refer to each
// other, and Base's listeners name objects that come later in the file, so links have to resolve
// whatever the order. The expected numbers in the test below all follow from these settings.
const char* kEconomy = R"({
  "assets": {
    "coins": {"type": "CurrencyData", "settings": {"id": "coins", "title": "Coins"}},
    "speed_data": {"type": "UpgradeData", "settings": {"id": "speed"}}
  },
  "objects": [{"name": "Economy", "children": [
    {"name": "Money", "components": [{"type": "CurrencyController",
        "settings": {"id": "money", "currencyData": "coins", "amount": 1000}}]},
    {"name": "Gems", "components": [{"type": "CurrencyController", "settings": {"id": "gems", "amount": 0}}]},
    {"name": "Base", "components": [{"type": "UpgradeController", "settings": {
        "id": "base", "upgradeData": "speed_data", "basePrice": 100, "priceIncrease": 50,
        "modifiers": ["Economy/Base/Effect"],
        "onUpgrade": [{"target": "Economy/Gems", "component": "CurrencyController", "method": "AddAmount", "argument": 3},
                      {"target": "Economy/Manager", "component": "IdleManager", "method": "MakeSale",
                       "argument": "Economy/Sale"}]}}],
     "children": [{"name": "Effect", "components": [{"type": "UpgradeModifierController",
        "settings": {"upgrade": "Economy/Base", "baseModifier": 1, "modifierIncrease": 0.5}}]}]},
    {"name": "Child", "components": [{"type": "UpgradeController", "settings": {
        "id": "child", "baseUpgrade": "Economy/Base", "inheritPriceMethod": "CurrentPrice",
        "baseUpgradeIncreaseMethod": "Percent", "baseUpgradeIncrease": 2, "unlocksAtBaseUpgradeLevel": 1}}]},
    {"name": "Sale", "components": [{"type": "ProductController",
        "settings": {"basePrice": 10, "priceModifiers": ["Economy/Base/Effect"], "xp": 5}}]},
    {"name": "LevelXp", "components": [{"type": "LevelModifierController",
        "settings": {"baseModifier": 100, "modifierIncrease": 0}}]},
    {"name": "Manager", "components": [{"type": "IdleManager", "settings": {
        "persistent": false, "levelModifier": "Economy/LevelXp", "currencies": ["Economy/Money", "Economy/Gems"],
        "upgrades": ["Economy/Base", "Economy/Child"]}}]}
  ]}]
})";

// Checks the links at rest, then buys one level of Base and follows the effects through modifier,
// product, child, data assets, currencies and xp. It ends by removing the product and buying
// again, to show that the binding copes with a target that has gone.
TEST_F(SceneRegistryTest, AnEconomyFromAFileKeepsItsLinks) {
    const platform::LoadResult loaded = loader.LoadScene(folder.Write("economy.json", kEconomy));
    ASSERT_TRUE(loaded.ok) << loaded.error;
    // Gives the loaded objects a frame to run in before anything is read. Unlike the round-trip
    // scenes, this one is active, so its components do take part.
    engine.Step();
    auto& manager = At<IdleManager>("Economy/Manager");
    auto& money = At<CurrencyController>("Economy/Money");
    auto& gems = At<CurrencyController>("Economy/Gems");
    auto& base = At<UpgradeController>("Economy/Base");
    auto& child = At<UpgradeController>("Economy/Child");
    auto& effect = At<UpgradeModifierController>("Economy/Base/Effect");
    auto& sale = At<ProductController>("Economy/Sale");
    auto* coins = loader.Assets().Get<CurrencyData>("coins");
    auto* speed = loader.Assets().Get<UpgradeData>("speed_data");
    // The checks below call through both pointers, so a missing asset has to end the test here.
    ASSERT_TRUE(coins && speed);

    // The data asset and its controller find each other, and the asset mirrors the balance.
    EXPECT_EQ(manager.GetCurrency(*coins), &money);
    EXPECT_EQ(coins->Currency(), &money);
    EXPECT_EQ(coins->Amount(), 1000);
    // The price comes from Base, which names this asset as its upgradeData: at level 0 it is the
    // plain basePrice of 100.
    EXPECT_EQ(speed->CurrentPrice(), 100);
    // The child starts at twice its base's price and waits for the base's first level.
    EXPECT_EQ(child.CurrentBasePrice(), 200);
    // Base is still at level 0 and Child has unlocksAtBaseUpgradeLevel set to 1.
    EXPECT_FALSE(child.Unlocked());
    EXPECT_EQ(effect.CurrentModifier(), 1);
    // The basePrice of 10 times the modifier of 1 that Effect has at level 0.
    EXPECT_EQ(sale.CurrentPrice(), 10);

    // Kept so that the later check measures only what the sale adds, whatever the manager starts
    // with.
    const float xp = manager.CurrentXp();
    // Money holds 1000 and the first level costs 100. If the upgrade were refused, the checks that
    // follow would all fail without showing why, so the test stops here instead.
    ASSERT_TRUE(base.CanUpgrade());
    // One call sets everything off: 100 is paid, Base reaches level 1, and the onUpgrade listeners
    // add 3 gems and have the manager sell Economy/Sale.
    base.Upgrade();
    // Modifier, product, child and data asset follow the base; the bound listeners ran after the
    // purchase: three gems, and a sale at the raised price.
    EXPECT_EQ(effect.CurrentModifier(), 1.5f);
    // 10 times the new modifier of 1.5.
    EXPECT_EQ(sale.CurrentPrice(), 15);
    EXPECT_TRUE(child.Unlocked());
    // Base now costs 100 + 50 = 150, and Child asks twice that. A price copied once at load would
    // still be 200.
    EXPECT_EQ(child.CurrentBasePrice(), 300);
    EXPECT_EQ(speed->CurrentLevel(), 1);
    EXPECT_EQ(gems.Amount(), 3);
    // The purchase is charged at the old price of 100, not the new 150. The sale brings 15 and not
    // 10, which shows that the modifier had already risen when the listener ran. The balance is
    // 915.
    EXPECT_EQ(money.Amount(), 1000 - 100 + 15);
    EXPECT_EQ(coins->Amount(), money.Amount());
    // The 5 xp are the product's own setting and are not scaled by the modifier, unlike its price.
    EXPECT_EQ(manager.CurrentXp(), xp + 5);

    // A destroyed product is skipped by the binding rather than sold.
    engine.GetScene().Destroy(sale.GetSceneObject());
    // Lets a frame pass after the destroy, so that the next purchase meets a product that is
    // already gone. The reference named sale must not be used from here on.
    engine.Step();
    // Puts the balance back from 915 to a round figure, so the last check involves nothing but the
    // second purchase.
    money.SetAmount(1000);
    base.Upgrade();
    // The second level costs 100 + 50 = 150, leaving 850. Had the product still been sold, the
    // modifier of 2 at level 2 would have made it worth 20 and the balance 870.
    EXPECT_EQ(money.Amount(), 1000 - 150);
}

// A MakeSale binding is checked while the scene loads, not when its event first fires. Each case
// spoils the argument in a different way, and the load must fail with a message that names the
// cause.
TEST_F(SceneRegistryTest, ABindingToASaleNeedsAProduct) {
    struct Bad {
        // JSON text that is pasted into the scene as it stands, so a string brings its own quotes.
        // Null means that the "argument" key is left out altogether.
        const char* argument;
        // A part of the error text that is enough to tell this failure from the others; it also
        // labels the case in the test output.
        const char* expected;
    };
    // In turn: no argument at all, a path to an object that exists but holds only a
    // CurrencyController, and a number where a path belongs.
    const std::vector<Bad> cases = {
        {nullptr, "no \"argument\" is given"},
        {R"("Gems")", "\"Gems\" has no ProductController"},
        {"7", "a path to an object"},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.expected);
        // The leading comma continues the listener object after its "method" member. The last case
        // gives , "argument": 7 and the first gives an empty string, so the scene stays
        // well-formed JSON and the load fails because of the binding, not the syntax.
        const std::string argument = bad.argument ? std::string(R"(, "argument": )") + bad.argument : "";
        // The scene text is cut open right after "MakeSale" to take the argument in. Everything
        // else in it is the same for all the cases, with a target, component and method that the
        // economy above also uses, so only the argument differs.
        const std::string scene = R"({"objects": [
          {"name": "Gems", "components": [{"type": "CurrencyController", "settings": {"onInvalidate": [
              {"target": "Manager", "component": "IdleManager", "method": "MakeSale")" +
                                  argument + R"(}]}}]},
          {"name": "Manager", "components": [{"type": "IdleManager"}]}]})";
        const platform::LoadResult loaded = loader.LoadScene(folder.Write("bad.json", scene));
        EXPECT_FALSE(loaded.ok);
        // Searches for a fragment, so the loader may add context such as where the fault lies. The
        // whole message is printed when the fragment is missing, and the loop goes on to the next
        // case.
        EXPECT_NE(loaded.error.find(bad.expected), std::string::npos) << loaded.error;
    }
}

}  // namespace
