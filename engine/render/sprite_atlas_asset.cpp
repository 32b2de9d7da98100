/*
 * Builds a SpriteAtlas from an asset's texture path and sprite entries the first time it is asked
 * for, and keeps a list of living assets so that one can be found from its texture's id. The
 * constructor and destructor maintain that list.
 */
#include "engine/render/sprite_atlas_asset.h"

#include "engine/content/asset_database.h"
#include "engine/content/content_path.h"
#include "engine/core/log.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Few atlases live at once; a list is enough.
std::vector<SpriteAtlasAsset*>& LiveAtlases() {
    static std::vector<SpriteAtlasAsset*> live;
    return live;
}
}  // namespace

SpriteAtlasAsset::SpriteAtlasAsset() {
    LiveAtlases().push_back(this);
}

SpriteAtlasAsset::~SpriteAtlasAsset() {
    std::erase(LiveAtlases(), this);
}

SpriteAtlasAsset* SpriteAtlasAsset::SourceOf(uint32_t textureId) {
    for (SpriteAtlasAsset* a : LiveAtlases()) {
        // Assets whose atlas has not been built yet are passed over, not built for the search.
        if (a->atlas_ && a->atlas_->texture()->id() == textureId) {
            return a;
        }
    }
    return nullptr;
}

const SpriteAtlas& SpriteAtlasAsset::atlas() {
    // Built once: changes to `texture` or `sprites` after the first call have no effect on the
    // atlas.
    if (atlas_) {
        return *atlas_;
    }
    std::shared_ptr<Texture> image;
    std::string normalised;
    std::string error;
    AssetDatabase* db = AssetDatabase::Current();
    if (!NormaliseContentPath(texture, normalised, error)) {
        EngineLogError("sprite atlas '" + path() + "': field 'texture': " + error +
                       "; using white");
    } else if (db == nullptr) {
        EngineLogError("sprite atlas '" + path() + "': no content database to read '" + normalised +
                       "' from; using white");
    } else {
        image = Texture::LoadPng((db->contentRoot() / normalised).string());
    }
    // After any failure above, image is still null and SpriteAtlas falls back to the shared 1x1
    // white texture, whose wrap mode is left alone. A rect 0, 0, 16, 16 is then clamped to 0, 0,
    // 1, 1.
    if (image) {
        image->wrap = TextureWrap::Clamp;
    }
    atlas_ = std::make_unique<SpriteAtlas>(image, path());
    for (const SpriteAtlasEntry& e : sprites) {
        // The conversion to int drops fractions: 10.7 becomes 10.
        atlas_->Add(e.name, RectInt{int(e.rect.x), int(e.rect.y), int(e.rect.z), int(e.rect.w)},
                    e.pivot);
    }
    return *atlas_;
}

}  // namespace engine
