// The draw order of opaque items: batches by key, nearest first inside each and by their
// nearest item, planes last.
#include "app/render/opaque_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace aq::test {
namespace {

// Keys of 100 and up stand for plane batches here.
bool PlaneKey(std::uint32_t key) { return key >= 100; }

struct Expected {
  std::uint32_t key;
  std::vector<std::uint32_t> indices;  // list places, in draw order
};

TEST(OpaqueOrder, BatchesByKeyNearestFirstAndByTheirNearestItemWithPlanesLast) {
  std::vector<OpaqueItem> items = {
      {101, 0.5f, 0},  // the nearer plane batch (a road just under the camera)
      {7, 30, 1},     {3, 12, 2}, {7, 4, 3},
      {100, 2.0f, 4},  // the ground: farther along its normal than the road
      {3, 12, 5},      // same depth as item 2: keeps its list place after it
      {3, 1, 6},       {100, 9, 7}, {101, 8, 8},
      {9, 0.25f, 9},   // a batch of a later key whose item is nearest of all goes first
      {5, 1, 10},      // nearest item as near as key 3's: after it, by key
  };
  std::vector<ItemBatch> batches = {{55, 0, 99, 0}};  // stale from a frame before
  OrderOpaque(items, batches, PlaneKey);

  const std::vector<Expected> expected = {{9, {9}}, {3, {6, 2, 5}}, {5, {10}}, {7, {3, 1}}, {101, {0, 8}}, {100, {4, 7}}};
  ASSERT_EQ(batches.size(), expected.size());
  for (size_t b = 0; b < expected.size(); ++b) {
    const ItemBatch& batch = batches[b];
    EXPECT_EQ(batch.key, expected[b].key) << "batch " << b;
    ASSERT_EQ(batch.count, expected[b].indices.size()) << "batch " << b;
    ASSERT_LE(batch.first + batch.count, items.size());
    EXPECT_EQ(batch.nearest, items[batch.first].depth) << "batch " << b;
    for (std::uint32_t k = 0; k < batch.count; ++k)
      EXPECT_EQ(items[batch.first + k].index, expected[b].indices[k]) << "batch " << b << " item " << k;
  }

  OrderOpaque(items = {}, batches, PlaneKey);
  EXPECT_TRUE(batches.empty()) << "nothing to draw leaves no batch behind";
}

TEST(OpaqueOrder, PlanesCountByTheirDistanceAlongTheNormal) {
  const Vector3 camera{0, 10, 0};
  const auto plane = [](Vector3 at, Vector3 size) { return glm::scale(glm::translate(glm::mat4(1), at), size); };
  // A long road whose centre lies far ahead, on a ground centred below the camera.
  const glm::mat4 ground = plane({0, 0, 0}, {80, 1, 80}), road = plane({0, 0.02f, 60}, {6, 1, 200});
  const float groundDepth = OpaqueDepth(ground, true, Vector3(ground[3]), 10, camera);
  const float roadDepth = OpaqueDepth(road, true, Vector3(road[3]), 60, camera);
  EXPECT_FLOAT_EQ(groundDepth, 10);
  EXPECT_FLOAT_EQ(roadDepth, 9.98f);
  EXPECT_LT(roadDepth, groundDepth) << "the road on the ground is the nearer";

  // A camera below the plane measures the same distance; a flattened or broken plane and
  // anything not a plane keep the view depth.
  EXPECT_FLOAT_EQ(OpaqueDepth(ground, true, {0, 0, 0}, 5, {0, -3, 0}), 3);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const glm::mat4& broken : {plane({0, 0, 0}, {80, 0, 80}), plane({0, 0, 0}, {1, nan, 1})})
    EXPECT_EQ(OpaqueDepth(broken, true, {0, 0, 0}, 42, camera), 42);
  EXPECT_EQ(OpaqueDepth(ground, false, {0, 0, 0}, 42, camera), 42);
}

}  // namespace
}  // namespace aq::test
