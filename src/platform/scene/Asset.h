#pragma once

namespace platform {

class FieldVisitor;

// A shared settings object loaded from data/resources/<path>.json.
class Asset {
public:
    virtual ~Asset() = default;
    virtual void Visit(FieldVisitor&) {}
};

}  // namespace platform
