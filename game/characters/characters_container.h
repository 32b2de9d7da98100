// CharactersContainer: the pool of characters, created by GameManager for the whole run.
// TODO(characters): taking, renewing and returning characters arrive with the characters feature.
#pragma once

namespace brakko {

class CharactersContainer {};

}  // namespace brakko
