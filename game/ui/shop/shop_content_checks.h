// The catalogue as the main scene wires it: the data assets its PlayerDataManager and shop
// hold, checked by CheckCatalogue, and the shop screen itself: each content tab needs at least
// as many entries as its kind has records. Each problem names the file, the record and the field.
#pragma once

#include <string>
#include <vector>

namespace engine {
class AssetDatabase;
class Scene;
}  // namespace engine

namespace brakko {

class ShopCharacter;

// Where the local reminders' texts live (no scene object holds them yet).
inline constexpr const char* kNotificationsPath = "data/notifications.json";

// The shop's tabs against its catalogue; `file` names the shop's template in messages.
void CheckShopTabs(const ShopCharacter& shop, const std::string& file,
                   std::vector<std::string>* problems);

// Builds the first scene of the build list aside and checks its catalogue and shop. Prints
// each problem to stderr; returns their number.
int ValidateCatalogueContent(engine::AssetDatabase& assets);

}  // namespace brakko
