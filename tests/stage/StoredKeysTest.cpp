// The key table writes each value under the name the stored data already uses.
#include <gtest/gtest.h>

#include <string>

#include "platform/storage/PreferenceStore.h"
#include "stage/StoredKeys.h"
#include "support/TempDirectory.h"

namespace {

using mudtruck::Stored;
using platform::PreferenceStore;
namespace keys = mudtruck::keys;

// Needs just an open store, without scene or engine. Values go in through the key table and are
// read back by literal name, so a renamed key fails here instead of losing players' stored data.
class StoredKeysTest : public ::testing::Test {
protected:
    void SetUp() override { PreferenceStore::Open(dir / "preferences.json"); }
    void TearDown() override {
        PreferenceStore::DeleteAll();
        PreferenceStore::Close();
    }
    TempDirectory dir;
};

TEST_F(StoredKeysTest, EveryKeyIsStoredUnderItsKnownName) {
    const struct {
        const mudtruck::StoredKey<int32_t>& key;
        const char* name;
    } ints[] = {{keys::Stage, "Stage"},
                {keys::LoadLevel, "LoadLevel"},
                {keys::PlayedLastlevel, "PlayedLastlevel"},
                {keys::Money, "Money"},
                {keys::CheckPoint, "CheckPoint"},
                {keys::Qlty, "Qlty"},
                {keys::Vlm, "Vlm"},
                {keys::Vbr, "Vbr"},
                {keys::Steer, "Steer"},
                {keys::InAd, "InAd"},
                {keys::neverrate, "neverrate"}};
    // Raised before each write, so the eleven keys get 11 to 21 and no two share a value.
    int32_t value = 10;
    for (const auto& [key, name] : ints) {
        // Read before this key is written, so it also fails if an earlier key in the table uses
        // the same name.
        EXPECT_EQ(Stored::Get(key), 0) << name << " reads 0 while absent";
        Stored::Set(key, ++value);
        // The fallback of -1 is not among the written values, so a missing key cannot pass.
        EXPECT_EQ(PreferenceStore::GetInt(name, -1), value) << name;
    }
    const struct {
        const mudtruck::StoredKey<float>& key;
        const char* name;
    } floats[] = {{keys::PPX, "PPX"}, {keys::PPY, "PPY"}, {keys::PPZ, "PPZ"},  {keys::PRX, "PRX"},
                  {keys::PRY, "PRY"}, {keys::PRZ, "PRZ"}, {keys::Sens, "Sens"}};
    // Quarters are exact in a float, so the values 1.25 to 7.25 can be compared for equality.
    float number = 0.25f;
    for (const auto& [key, name] : floats) {
        Stored::Set(key, number += 1.0f);
        EXPECT_EQ(PreferenceStore::GetFloat(name, -1.0f), number) << name;
    }
}

TEST_F(StoredKeysTest, ComposedKeysAppendThePlainDecimalNumber) {
    Stored::Set(keys::Level, 2, 3);
    // Two digits show that the number is written without padding: "Level10", beside "Level2".
    Stored::Set(keys::Level, 10, 1);
    Stored::Set(keys::TPX, 0, 1.5f);
    Stored::Set(keys::TRZ, 12, -4.0f);
    // Here the trailer's name is the whole key, with nothing put before it.
    Stored::Set(keys::TrailerIndex, "Trailer A", 1);
    EXPECT_EQ(PreferenceStore::GetInt("Level2"), 3);
    EXPECT_EQ(PreferenceStore::GetInt("Level10"), 1);
    EXPECT_EQ(PreferenceStore::GetFloat("TPX0"), 1.5f);
    EXPECT_EQ(PreferenceStore::GetFloat("TRZ12"), -4.0f);
    EXPECT_EQ(PreferenceStore::GetInt("Trailer A"), 1);
    EXPECT_TRUE(Stored::Has(keys::Level, 2));
    EXPECT_FALSE(Stored::Has(keys::Level, 3));
    // An absent key reads 0 just as a stored 0 does; Has is what tells them apart.
    EXPECT_EQ(Stored::Get(keys::Level, 3), 0);
}

}  // namespace
