// The content codec of an AnimatorController field (std::shared_ptr<AnimatorController>).
// Include it in every file that registers such a field, so all of them read it the same way.
#pragma once

#include "engine/anim/animator_controller_asset.h"
#include "engine/content/asset_database.h"
#include "engine/content/field_codec.h"

#include <memory>
#include <string>

namespace engine {

// A controller field reads either the controller's own JSON object (inside the asset file) or
// the path of an AnimatorControllerAsset (on an Animator); clones share the controller.
template <>
struct FieldCodec<std::shared_ptr<AnimatorController>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<AnimatorController>& out,
                     ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (j.is_object()) {
            auto controller = std::make_shared<AnimatorController>();
            std::string error;
            if (!AnimatorController::FromJson(j, *controller, error)) {
                return ctx.Fail(error);
            }
            out = std::move(controller);
            return true;
        }
        if (!j.is_string()) {
            return ctx.Fail("expected the path of an AnimatorControllerAsset or null");
        }
        if (ctx.assets == nullptr) {
            return ctx.Fail("asset references are not allowed here");
        }
        std::string error;
        Asset* asset = ctx.assets->FindOrLoadAsset(j.get<std::string>(), error);
        if (asset == nullptr) {
            return ctx.Fail(error);
        }
        auto* typed = dynamic_cast<AnimatorControllerAsset*>(asset);
        if (typed == nullptr || !typed->controller) {
            return ctx.Fail("'" + j.get<std::string>() +
                            "' is not an AnimatorControllerAsset with a controller");
        }
        out = typed->controller;
        return true;
    }
    static void Copy(const std::shared_ptr<AnimatorController>& source,
                     std::shared_ptr<AnimatorController>& target, CloneContext&) {
        target = source;
    }
};

}  // namespace engine
