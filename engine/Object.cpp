/*
 * Starts the remap pointer at null, so copied Refs keep their targets.
 */
#include "engine/Object.h"

namespace engine {

const Instantiation::Map* Instantiation::active = nullptr;

}  // namespace engine
