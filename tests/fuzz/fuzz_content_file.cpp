// Content files: a scene, a template, a data asset or the sound manifest, loaded through the
// game's own loaders with every game type registered. The first byte picks the kind; the rest
// is the file. The content root is a scratch folder whose other files are the shipped content
// (linked), so references to real templates and assets resolve.
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/sound/sound_data.h"
#include "game/register_game_types.h"
#include "tests/fuzz/fuzz_support.h"

#ifndef BRAKKO_CONTENT_DIR
#error "BRAKKO_CONTENT_DIR must name the content folder"
#endif
#ifndef BRAKKO_SOUND_DIR
#error "BRAKKO_SOUND_DIR must name the folder of the synthesised sounds"
#endif

namespace {

namespace fs = std::filesystem;

struct Rig {
    engine::TypeRegistry registry;
    fs::path root = fuzz::ScratchDir() / "content";
    Rig() {
        fuzz::QuietLogs();
        brakko::RegisterGameTypes(registry);
        fs::create_directories(root);
        for (const auto& entry : fs::directory_iterator(BRAKKO_CONTENT_DIR)) {
            fs::create_symlink(entry.path(), root / entry.path().filename());
        }
        brakko::SoundData::SetSoundFolder(BRAKKO_SOUND_DIR);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static Rig rig;
    if (size == 0) {
        return 0;
    }
    fuzz::WriteFile(rig.root / "fuzz_input.json", fuzz::Text(bytes + 1, size - 1));
    // A fresh database and world each time: nothing is cached from the previous input.
    engine::World world;
    engine::AssetDatabase assets(rig.root, rig.registry, world);
    switch (bytes[0] % 4) {
        case 0: {
            engine::Scene scene("fuzz", "fuzz_input.json", -1, false);
            if (assets.BuildScene(scene)) {
                std::vector<engine::GameObject*> roots;
                scene.GetRootObjects(roots);
                for (engine::GameObject* root : roots) {
                    world.DestroyImmediate(root);
                }
                assets.ReleaseScene(scene);
            }
            break;
        }
        case 1:
            if (engine::Template* t = assets.LoadTemplate("fuzz_input.json")) {
                (void)assets.InstantiateInto(*t, world.templateScene());
            }
            break;
        case 2:
            (void)assets.LoadAsset("fuzz_input.json");
            break;
        default:
            (void)brakko::SoundData::CheckManifest("fuzz_input.json");
            break;
    }
    return 0;
}
