#pragma once

#include "platform/scene/Asset.h"
#include "platform/scene/Fields.h"

namespace platform {

// Surface settings shared by colliders through a resource path. The asset is loaded once per
// path, so two colliders that name the same path hold the same material: ground lookups
// compare materials by identity (AssetRef::get()).
class PhysicMaterial : public Asset {
public:
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;

    void Visit(FieldVisitor& v) override { FIELDS(v, dynamicFriction, staticFriction, bounciness); }
};

}  // namespace platform
