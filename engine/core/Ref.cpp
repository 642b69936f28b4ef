/*
 * Drops one reference; the object deletes itself at zero, so it must come from new.
 */
#include "engine/core/Ref.h"

#include <cassert>

namespace engine {

void Ref::release() {
    assert(m_referenceCount > 0);
    if (--m_referenceCount == 0) delete this;
}

}  // namespace engine
