/*
 * Checks the catalogue assets against each other and appends one readable line per problem,
 * changing none of them. One pass visits icons, shop, wheel, reward track, notifications and skins
 * in turn; a missing asset does not stop the others from being checked. Item ids from the shop,
 * the wheel and the track all go through one test against the icon lists and, for hats, the number
 * of templates. Each message names the asset and usually the record, so the data can be corrected
 * without a debugger.
 */
#include "game/progression/catalogue_checks.h"

#include "engine/render/sprite_atlas_asset.h"
#include "game/progression/data_lucky_wheel.h"
#include "game/progression/data_notification.h"
#include "game/progression/data_reward_end_game.h"
#include "game/progression/data_shop.h"
#include "game/progression/data_texture.h"
#include "game/progression/data_texture_skin.h"
#include "game/vocabulary/appearance_enums.h"
#include "game/vocabulary/enum_text.h"
#include "game/vocabulary/enums.h"

#include <set>

namespace brakko {
namespace {

// The kinds that the icon and shop checks loop over. A new kind must be added here as well as to
// the two name functions below, or its lists go unchecked.
constexpr TypeEquipment kKinds[] = {TypeEquipment::HAT, TypeEquipment::SKIN, TypeEquipment::PET,
                                    TypeEquipment::SKILL};

const char* IconListName(TypeEquipment kind) {
    switch (kind) {
        case TypeEquipment::HAT:
            return "ListIconHats";
        case TypeEquipment::SKIN:
            return "ListIconSkins";
        case TypeEquipment::PET:
            return "ListIconPets";
        case TypeEquipment::SKILL:
            return "ListIconSkills";
    }
    // Reached only by a value that matches no case, such as a bad number read from data; the
    // message then shows a question mark instead of failing.
    return "?";
}

const char* ShopListName(TypeEquipment kind) {
    switch (kind) {
        case TypeEquipment::HAT:
            return "listDataShopHats";
        case TypeEquipment::SKIN:
            return "listDataShopSkins";
        case TypeEquipment::PET:
            return "listDataShopPets";
        case TypeEquipment::SKILL:
            return "listDataShopSkills";
    }
    return "?";
}

// Holds the assets by reference and the list by pointer, so both must outlive it. CheckCatalogue
// uses it as a temporary within one statement.
class Checker {
public:
    Checker(const CatalogueAssets& a, std::vector<std::string>* problems)
        : a_(a), problems_(problems) {}

    void Run() {
        if (a_.textures == nullptr) {
            Add("catalogue: no DataTexture asset is set; every icon would be empty");
        } else {
            CheckIconNames();
        }
        if (a_.shop == nullptr) {
            Add("catalogue: no DataShopSkin asset is set; the shop would be empty");
        } else {
            CheckShop();
        }
        if (a_.wheel == nullptr) {
            Add("catalogue: no DataLuckyWheel asset is set");
        } else {
            CheckWheel();
        }
        // The reward track and the notifications are optional: null is passed over in silence,
        // while the other four assets are reported when missing.
        if (a_.track != nullptr) {
            for (size_t i = 0; i < a_.track->Datas.size(); ++i) {
                CheckId(a_.track->path(), "Datas[" + std::to_string(i) + "].Id",
                        a_.track->Datas[i].Type, a_.track->Datas[i].Id);
            }
        }
        if (a_.notifications != nullptr) {
            CheckNotifications();
        }
        if (a_.skins == nullptr) {
            Add("catalogue: no DataTextureSkin asset is set; every skin would dress as the first");
        } else {
            CheckSkins();
        }
    }

private:
    void Add(std::string text) { problems_->push_back(std::move(text)); }

    // `id` against the icon list of `kind` (and the hat templates for hats).
    void CheckId(const std::string& file, const std::string& field, TypeEquipment kind,
                 int32_t id) {
        // Without textures there is no list to measure against, and Run has already reported that.
        // The hat template test is skipped along with it.
        if (a_.textures == nullptr) {
            return;
        }
        const size_t icons = a_.textures->Icons(kind).size();
        // With 10 icons, ids 0 to 9 pass while 10 and -1 are reported.
        if (id < 0 || size_t(id) >= icons) {
            Add(file + ": " + field + " " + std::to_string(id) + " is past " + IconListName(kind) +
                " of " + a_.textures->path() + " (" + std::to_string(icons) + " icons)");
        }
        // A negative template count switches this test off. With 8 icons and 5 templates, hat 6
        // passes the icon test but fails here, and hat 8 is reported by both.
        if (kind == TypeEquipment::HAT && a_.hatTemplates >= 0 && id >= a_.hatTemplates) {
            Add(file + ": " + field + " " + std::to_string(id) +
                " is past the shared hat templates (PrefabStorage Hats, " +
                std::to_string(a_.hatTemplates) + ")");
        }
    }

    void CheckIconNames() {
        const DataTexture& t = *a_.textures;
        // No name can be looked up without an atlas, so one problem stands for the whole asset,
        // and the key sprite count is not checked either.
        if (t.atlas == nullptr) {
            Add(t.path() + ": atlas is not set");
            return;
        }
        // Takes the field label apart from the sprite name, so list entries and single fields
        // share one lookup and one wording.
        auto check = [&](const std::string& field, const std::string& name) {
            if (t.atlas->Find(name) == nullptr) {
                Add(t.path() + ": " + field + " '" + name + "' is not in " + t.atlas->path());
            }
        };
        for (TypeEquipment kind : kKinds) {
            const std::vector<std::string>& list = t.Icons(kind);
            for (size_t i = 0; i < list.size(); ++i) {
                check(std::string(IconListName(kind)) + "[" + std::to_string(i) + "]", list[i]);
            }
        }
        check("IconCoin", t.IconCoin);
        check("IconCoinLuckyWheel", t.IconCoinLuckyWheel);
        // A wrong count does not end the check: with 3 sprites the count is reported once and all
        // 3 names are still looked up.
        if (t.ListIconSprKey.size() != 2) {
            Add(t.path() + ": ListIconSprKey has " + std::to_string(t.ListIconSprKey.size()) +
                " sprites; it needs 2 (full key, empty key)");
        }
        for (size_t i = 0; i < t.ListIconSprKey.size(); ++i) {
            check("ListIconSprKey[" + std::to_string(i) + "]", t.ListIconSprKey[i]);
        }
    }

    void CheckShop() {
        const DataShopSkin& s = *a_.shop;
        for (TypeEquipment kind : kKinds) {
            const std::vector<DataShop>& list = s.List(kind);
            // A fresh set for each kind, because ids are only unique within a list: hat 3 and skin
            // 3 do not clash.
            std::set<int32_t> seen;
            for (size_t i = 0; i < list.size(); ++i) {
                const DataShop& d = list[i];
                const std::string record =
                    std::string(ShopListName(kind)) + "[" + std::to_string(i) + "]";
                CheckId(s.path(), record + ".idSkin", kind, d.idSkin);
                // insert reports false in second when the id was already there, so the first
                // record passes and each later repeat is reported.
                if (!seen.insert(d.idSkin).second) {
                    Add(s.path() + ": " + record + ".idSkin " + std::to_string(d.idSkin) +
                        " is listed twice");
                }
                // The known bits 2, 4 and 8 make a mask of 14. A value of 6 (SPIN and COIN) leaves
                // nothing outside it and passes; 17 leaves bits 16 and 1 and is reported. A value
                // of 0 passes too.
                constexpr int32_t kKnown = int32_t(TypeUnlockSkin::SPIN) |
                                           int32_t(TypeUnlockSkin::COIN) |
                                           int32_t(TypeUnlockSkin::VIDEO);
                if ((d.typeUnlock & ~kKnown) != 0) {
                    Add(s.path() + ": " + record + ".typeUnlock " + std::to_string(d.typeUnlock) +
                        " has bits other than SPIN 2, COIN 4 and VIDEO 8");
                }
                // The unlock ways are bits and can be combined, so an item with both COIN and
                // VIDEO needs both numbers above 0. A number without its bit is not looked at.
                if (d.Has(TypeUnlockSkin::COIN) && d.numberCoinUnlock <= 0) {
                    Add(s.path() + ": " + record +
                        ".numberCoinUnlock must be above 0 for a COIN item");
                }
                if (d.Has(TypeUnlockSkin::VIDEO) && d.numberVideoUnlock <= 0) {
                    Add(s.path() + ": " + record +
                        ".numberVideoUnlock must be above 0 for a VIDEO item");
                }
            }
        }
    }

    void CheckWheel() {
        const DataLuckyWheel& w = *a_.wheel;
        // Prizes are still checked one by one when the count is wrong, so a single run shows all
        // the problems of the wheel.
        if (w.ListDataRewrds.size() != size_t(DataLuckyWheel::kSlotCount)) {
            Add(w.path() + ": ListDataRewrds has " + std::to_string(w.ListDataRewrds.size()) +
                " prizes; the wheel has " + std::to_string(DataLuckyWheel::kSlotCount) + " slots");
        }
        if (w.NumberSpinDaily < 0) {
            Add(w.path() + ": NumberSpinDaily is below 0");
        }
        for (size_t i = 0; i < w.ListDataRewrds.size(); ++i) {
            const DataRewardLuckyWheel& r = w.ListDataRewrds[i];
            const std::string record = "ListDataRewrds[" + std::to_string(i) + "]";
            // The type decides which field matters: gold is judged by its Amount alone, the three
            // item kinds by their IdType alone.
            switch (r.Type) {
                case TypeGift::GOLD:
                    if (r.Amount <= 0) {
                        Add(w.path() + ": " + record + ".Amount must be above 0 for GOLD");
                    }
                    break;
                case TypeGift::HAT:
                    CheckId(w.path(), record + ".IdType", TypeEquipment::HAT, r.IdType);
                    break;
                case TypeGift::SKIN:
                    CheckId(w.path(), record + ".IdType", TypeEquipment::SKIN, r.IdType);
                    break;
                case TypeGift::PET:
                    CheckId(w.path(), record + ".IdType", TypeEquipment::PET, r.IdType);
                    break;
                // Catches both the gift types the wheel does not hand out and numbers that match
                // no gift type, which is why the raw number is printed.
                default:
                    Add(w.path() + ": " + record + ".Type " + std::to_string(int32_t(r.Type)) +
                        " grants nothing on the wheel (GOLD, HAT, SKIN or PET)");
            }
        }
        for (size_t i = 0; i < w.ListDataReceiveFrees.size(); ++i) {
            const RewardEndGame& r = w.ListDataReceiveFrees[i];
            const std::string record = "ListDataReceiveFrees[" + std::to_string(i) + "]";
            // The type is passed on as it stands, so these rewards may be of any equipment kind,
            // unlike the prizes above.
            CheckId(w.path(), record + ".Id", r.Type, r.Id);
            if (r.NumberWin < 1) {
                Add(w.path() + ": " + record + ".NumberWin must be at least 1 spin");
            }
        }
    }

    // Skin 0 is worn by default and bots are dealt every other one, so all need their looks.
    void CheckSkins() {
        const DataTextureSkin& d = *a_.skins;
        // Ids run from 0 to kSkinCount - 1 without gaps. Colour and texture are looked up
        // separately, so a skin missing from both gives two problems.
        for (int32_t id = 0; id < kSkinCount; ++id) {
            const Skin skin = Skin(id);
            const std::string name = std::string(ToString(skin)) + " (" + std::to_string(id) + ")";
            if (!d.ColorOf(skin)) {
                Add(d.path() + ": dictColorSkin has no entry for " + name +
                    ", a skin worn or dealt to bots");
            }
            if (d.TexturePathOf(skin) == nullptr) {
                Add(d.path() + ": dictTextureSkin has no entry for " + name +
                    ", a skin worn or dealt to bots");
            }
        }
    }

    void CheckNotifications() {
        const DataNotification& n = *a_.notifications;
        std::set<int32_t> seen;
        for (size_t i = 0; i < n.DictDataNoti.size(); ++i) {
            const DataNotiEntry& e = n.DictDataNoti[i];
            const std::string record = "DictDataNoti[" + std::to_string(i) + "]";
            // Entries are keyed by type, so a second one for the same type is reported even if its
            // texts differ.
            if (!seen.insert(int32_t(e.Type)).second) {
                Add(n.path() + ": " + record + ".Type is listed twice");
            }
            // Either list being empty is enough, and both being empty still gives one problem.
            if (e.Noti.ListTitles.empty() || e.Noti.ListContents.empty()) {
                Add(n.path() + ": " + record + " needs at least one title and one content");
            }
        }
    }

    const CatalogueAssets& a_;
    std::vector<std::string>* problems_;
};

}  // namespace

// Appends to the list without clearing it, so several checks can share one. The pointer must not
// be null, as it is followed without a test.
void CheckCatalogue(const CatalogueAssets& assets, std::vector<std::string>* problems) {
    Checker(assets, problems).Run();
}

}  // namespace brakko
