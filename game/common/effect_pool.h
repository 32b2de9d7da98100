// EffectPool: the World's shared pool of effect instances (dust, sparks, hit effects), keyed by
// template. Added to the current World on first use.
#pragma once

namespace engine {
class ObjectPool;
}

namespace brakko {

engine::ObjectPool& EffectPool();

}  // namespace brakko
