/*
 * Registers the menu, options and advert component types with the component registry in one call.
 * A new component needs both its header and a line here before scene files can use it.
 */
#include "menus/MenuComponents.h"

#include "menus/DownloadObbExample.h"
#include "menus/EngineCoolOffer.h"
#include "menus/InAd.h"
#include "menus/InitializeAds.h"
#include "menus/LevelButton.h"
#include "menus/Loading.h"
#include "menus/MainMenu.h"
#include "menus/MenuShaker.h"
#include "menus/Options.h"
#include "menus/RateScript.h"
#include "menus/RewardedAds.h"
#include "menus/Scaler.h"
#include "menus/UIFan.h"
#include "menus/ads.h"
#include "platform/scene/ComponentRegistry.h"

namespace mudtruck {

void RegisterMenuComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<DownloadObbExample>();
    // This name is spelled with a dotless ı, which must be kept; a plain i would be a different
    // identifier.
    ComponentRegistry::Register<InıtializeAds>();
    ComponentRegistry::Register<ads>();
    ComponentRegistry::Register<RewardedAds>();
    ComponentRegistry::Register<EngineCoolOffer>();
    ComponentRegistry::Register<InAd>();
    ComponentRegistry::Register<RateScript>();
    ComponentRegistry::Register<MainMenu>();
    ComponentRegistry::Register<LevelButton>();
    ComponentRegistry::Register<Loading>();
    ComponentRegistry::Register<MenuShaker>();
    ComponentRegistry::Register<UIFan>();
    ComponentRegistry::Register<Scaler>();
    // The qualifier picks the panel class, as plain Options does not name it here.
    ComponentRegistry::Register<menus::Options>();
}

}  // namespace mudtruck
