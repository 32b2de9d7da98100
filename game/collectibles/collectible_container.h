// CollectibleContainer: the pool of collectibles, created by GameManager for the whole run.
// TODO(collectibles): taking and returning collectibles arrive with the collectibles feature.
#pragma once

namespace brakko {

class CollectibleContainer {};

}  // namespace brakko
