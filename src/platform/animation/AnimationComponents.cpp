/*
 * Adds the animator type to the component registry; call it before loading scenes that contain
 * one.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/Animator.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animator>();
}

}  // namespace platform
