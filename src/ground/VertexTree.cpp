/*
 * Finds the nearest vertex by branch and bound: the constructor halves the vertex order
 * recursively into boxes, and a search skips boxes that cannot hold a closer vertex. Boxes live in
 * local space while distances are compared in world space, so a box distance is scaled by the
 * transform's smallest stretch and given a rounding allowance before it may prune. Moves only mark
 * leaves as stale; the next nearest or bounds call refits the heights first. The root is node 0,
 * and x and z extents stay as built.
 */
#include "ground/VertexTree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace mudtruck {
namespace {

float Gap(float value, float low, float high) {
    return value < low ? low - value : (value > high ? value - high : 0.0f);
}

// Squared distance from a point to a box. Float is enough: the search's slack is far larger
// than the rounding here.
float BoxDistance2(glm::vec3 point, glm::vec3 min, glm::vec3 max) {
    const float x = Gap(point.x, min.x, max.x);
    const float y = Gap(point.y, min.y, max.y);
    const float z = Gap(point.z, min.z, max.z);
    return x * x + y * y + z * z;
}

// The smallest factor by which the transform can shrink a squared length: exact for
// rotation-and-scale transforms, a safe Frobenius bound for skewed ones.
double MinimumStretch2(const glm::mat4& localToWorld) {
    const glm::dmat3 linear(localToWorld);
    const glm::dvec3 a = linear[0], b = linear[1], c = linear[2];
    const double la = glm::dot(a, a), lb = glm::dot(b, b), lc = glm::dot(c, c);
    // The tolerance is relative to the longest squared column, so the test works alike for tiny
    // and huge scales. An orthogonal transform scaling by 2, 1 and 3 has squared lengths 4, 1 and
    // 9 and returns 1.
    const double tolerance = 1e-9 * std::max({la, lb, lc});
    const bool orthogonal = std::abs(glm::dot(a, b)) <= tolerance &&
                            std::abs(glm::dot(b, c)) <= tolerance &&
                            std::abs(glm::dot(a, c)) <= tolerance;
    if (orthogonal) {
        return std::min({la, lb, lc});
    }
    // The squared Frobenius norm of the inverse is at least its largest squared stretch, so one
    // over it cannot exceed the transform's own smallest squared stretch. Too low a value only
    // prunes less; too high a one could lose the answer.
    const glm::dmat3 inverse = glm::inverse(linear);
    double frobenius = 0.0;
    for (int column = 0; column < 3; ++column) {
        frobenius += glm::dot(inverse[column], inverse[column]);
    }
    return frobenius > 0.0 ? 1.0 / frobenius : 0.0;
}

float MaxAbs(glm::vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

}  // namespace

// The inputs of one search together with its best result so far, passed by reference so that what
// one branch finds prunes the next.
struct VertexTree::Query {
    const VertexFlats* flats;
    glm::vec3 worldPoint;
    glm::vec3 localPoint;
    double stretch2;
    // Absolute rounding allowance of one float world coordinate.
    double rounding;
    int best = -1;
    float bestDistance = 0.0f;
    // The largest bound that may still beat the best so far (see MayBeat).
    double reach = 0.0;

    // Whether a node whose true squared distance is at least `bound` may still hold a vertex
    // that the plain scan, in float arithmetic, finds no farther than the best so far: that
    // is bound - slack(bound) <= best, with slack(B) = 1e-5 B + 4 r sqrt(B) + 4 r^2.
    bool MayBeat(double bound) const { return best < 0 || bound <= reach; }

    // Must run on each new best, as it also moves the pruning limit. With a distance of 4 and a
    // rounding of 0.001, u is about 2.002 and reach about 4.008, so boxes slightly beyond 4 are
    // still opened.
    void Improve(int vertex, float distance) {
        best = vertex;
        bestDistance = distance;
        // The root u = sqrt(B) of (1 - 1e-5) u^2 - 4 r u - (4 r^2 + best) = 0.
        const double a = 1.0 - 1e-5;
        const double c = 4.0 * rounding * rounding + double(distance);
        const double u =
            (4.0 * rounding + std::sqrt(16.0 * rounding * rounding + 4.0 * a * c)) / (2.0 * a);
        reach = u * u;
    }
};

VertexTree::VertexTree(const std::vector<glm::vec3>& vertices)
    : order_(vertices.size()), leafOf_(vertices.size(), -1) {
    for (size_t i = 0; i < vertices.size(); ++i) {
        order_[i] = int(i);
    }
    if (!vertices.empty()) {
        // A range is split only from nine vertices up, so each leaf of a split tree holds at least
        // four. That keeps the node count within this reserve: 100 vertices reserve 51 nodes.
        nodes_.reserve(4 * vertices.size() / kLeafSize + 1);
        Build(vertices, 0, int(vertices.size()), -1);
    }
    isStale_.assign(nodes_.size(), 0);
}

int VertexTree::Build(const std::vector<glm::vec3>& vertices, int begin, int end, int parent) {
    const int index = int(nodes_.size());
    nodes_.push_back(Node{.min = glm::vec3(0.0f),
                          .max = glm::vec3(0.0f),
                          .parent = parent,
                          .left = -1,
                          .right = -1,
                          .begin = begin,
                          .end = end});
    // Inner nodes are fitted over their whole range too, because the axis choice below needs their
    // extents.
    FitLeaf(vertices, nodes_[size_t(index)]);
    if (end - begin <= kLeafSize) {
        for (int i = begin; i < end; ++i) {
            leafOf_[size_t(order_[size_t(i)])] = index;
        }
        return index;
    }
    const Node& node = nodes_[size_t(index)];
    // Splits the wider of x and z. Height is left out because it changes later, which would spoil
    // the partition.
    const int axis = node.max.x - node.min.x >= node.max.z - node.min.z ? 0 : 2;
    const int middle = begin + (end - begin) / 2;
    // Breaking ties by index makes the halves well defined even when coordinates repeat. 20
    // vertices split into 10 and 10, then into four leaves of 5.
    std::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end,
                     [&](int a, int b) {
                         const float pa = vertices[size_t(a)][axis];
                         const float pb = vertices[size_t(b)][axis];
                         return pa < pb || (pa == pb && a < b);
                     });
    const int left = Build(vertices, begin, middle, index);
    const int right = Build(vertices, middle, end, index);
    nodes_[size_t(index)].left = left;
    nodes_[size_t(index)].right = right;
    return index;
}

void VertexTree::FitLeaf(const std::vector<glm::vec3>& vertices, Node& node) const {
    node.min = glm::vec3(FLT_MAX);
    node.max = glm::vec3(-FLT_MAX);
    for (int i = node.begin; i < node.end; ++i) {
        const glm::vec3 v = vertices[size_t(order_[size_t(i)])];
        node.min = glm::min(node.min, v);
        node.max = glm::max(node.max, v);
    }
}

// Only heights change after the build.
void VertexTree::RefitHeights(const std::vector<glm::vec3>& vertices, Node& leaf) const {
    // The range is rebuilt from all the leaf's vertices, so it can shrink as well as grow.
    float low = FLT_MAX, high = -FLT_MAX;
    for (int i = leaf.begin; i < leaf.end; ++i) {
        const float y = vertices[size_t(order_[size_t(i)])].y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    leaf.min.y = low;
    leaf.max.y = high;
}

int VertexTree::Nearest(const std::vector<glm::vec3>& vertices, const glm::mat4& localToWorld,
                        const VertexFlats& flats, glm::vec3 worldPoint) {
    if (nodes_.empty()) {
        return -1;
    }
    // Must come before the search: a stale height range could prune the box that holds the nearest
    // vertex.
    Refit(vertices);
    const glm::dmat4 toLocal = glm::inverse(glm::dmat4(localToWorld));
    const float column =
        std::max({glm::length(glm::vec3(localToWorld[0])), glm::length(glm::vec3(localToWorld[1])),
                  glm::length(glm::vec3(localToWorld[2]))});
    // Bounds the size of the terms behind a world coordinate, which sets how much float rounding
    // to allow. Translation 100, point 100, unit columns and local coordinates up to 10 give 230,
    // hence a rounding of about 0.00022.
    const float reach = MaxAbs(glm::vec3(localToWorld[3])) + MaxAbs(worldPoint) +
                        3.0f * column * std::max(MaxAbs(nodes_[0].min), MaxAbs(nodes_[0].max));
    Query query{.flats = &flats,
                .worldPoint = worldPoint,
                .localPoint = glm::vec3(toLocal * glm::dvec4(glm::dvec3(worldPoint), 1.0)),
                .stretch2 = MinimumStretch2(localToWorld),
                .rounding = 8.0 * double(FLT_EPSILON) * double(reach + 1.0f)};
    Search(vertices, 0, query);
    return query.best;
}

void VertexTree::Search(const std::vector<glm::vec3>& vertices, int index, Query& query) const {
    const Node& node = nodes_[size_t(index)];
    if (!query.MayBeat(query.stretch2 *
                       double(BoxDistance2(query.localPoint, node.min, node.max)))) {
        return;
    }
    if (node.left < 0) {
        for (int i = node.begin; i < node.end; ++i) {
            const int v = order_[size_t(i)];
            const float d = SquaredDistance(query.flats->World(vertices, v), query.worldPoint);
            // Leaves are not visited in index order, so ties need the explicit index test to give
            // the lowest index.
            if (query.best < 0 || d < query.bestDistance ||
                (d == query.bestDistance && v < query.best)) {
                query.Improve(v, d);
            }
        }
        return;
    }
    const Node& left = nodes_[size_t(node.left)];
    const Node& right = nodes_[size_t(node.right)];
    // Taking the nearer child first tends to tighten the limit early, so the other is often
    // rejected on entry.
    const bool leftFirst = BoxDistance2(query.localPoint, left.min, left.max) <=
                           BoxDistance2(query.localPoint, right.min, right.max);
    Search(vertices, leftFirst ? node.left : node.right, query);
    Search(vertices, leftFirst ? node.right : node.left, query);
}

// Only queues the leaf, and the flag keeps it from being queued twice, however many of its
// vertices move.
void VertexTree::Moved(int vertex) {
    const int leaf = leafOf_[size_t(vertex)];
    if (!isStale_[size_t(leaf)]) {
        isStale_[size_t(leaf)] = 1;
        stale_.push_back(leaf);
    }
}

void VertexTree::Refit(const std::vector<glm::vec3>& vertices) {
    for (int leaf : stale_) {
        RefitHeights(vertices, nodes_[size_t(leaf)]);
        isStale_[size_t(leaf)] = 0;
        // Up the tree until a range comes out unchanged: the ones above already cover it.
        for (int up = nodes_[size_t(leaf)].parent; up >= 0; up = nodes_[size_t(up)].parent) {
            // A sibling still waiting in the queue may lend an old range here; its own turn then
            // corrects the shared ancestors.
            Node& node = nodes_[size_t(up)];
            const float low =
                std::min(nodes_[size_t(node.left)].min.y, nodes_[size_t(node.right)].min.y);
            const float high =
                std::max(nodes_[size_t(node.left)].max.y, nodes_[size_t(node.right)].max.y);
            if (low == node.min.y && high == node.max.y) {
                break;
            }
            node.min.y = low;
            node.max.y = high;
        }
    }
    stale_.clear();
}

platform::Bounds VertexTree::LocalBounds(const std::vector<glm::vec3>& vertices) {
    Refit(vertices);
    return nodes_.empty() ? platform::Bounds{}
                          : platform::Bounds::FromMinMax(nodes_[0].min, nodes_[0].max);
}

}  // namespace mudtruck
