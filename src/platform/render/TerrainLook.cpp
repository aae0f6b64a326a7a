/*
 * Bakes a terrain's layers into per-sample colours and one shared detail texture. Bake() first
 * compares revisions and returns the stored result when nothing changed; otherwise Layers() finds
 * each layer's mean colour and detail channel, BakeSamples() blends them by the weights from
 * WeightsAt(), and BakeDetail() packs the chosen pictures. The list of channel pictures ties these
 * steps together: a picture's place in it is the channel number the samples weigh and the texture
 * stores.
 */
#include "platform/render/TerrainLook.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <map>

#include "platform/render/Noise.h"

namespace platform {
namespace {

constexpr uint32_t kSeed = 907;
// Broad patches: features per side of the terrain, and how far they move the brightness.
constexpr int kPatchCells = 7;
constexpr float kPatchStrength = 0.32f;
// Layer edges are frayed by up to this many weight cells, in features a cell and a half wide.
constexpr float kFray = 0.8f;
constexpr float kFrayFeatureCells = 1.5f;

struct Layer {
    glm::vec3 mean{1.0f};
    int channel = 0;
};

const Texture* PictureOf(const MaterialPtr& material) {
    return material != nullptr ? material->mainTexture().get() : nullptr;
}

glm::vec3 MeanColour(const Texture* picture) {
    if (picture == nullptr || picture->pixels().empty()) {
        // White is neutral under multiplication, so a layer without pixels shows its material's
        // tint alone.
        return glm::vec3(1.0f);
    }
    // Summed in doubles, since a float sum over a large picture would grow too big to take in
    // single pixels exactly.
    glm::dvec3 sum(0.0);
    for (const glm::u8vec4& p : picture->pixels()) {
        sum += glm::dvec3(p.x, p.y, p.z);
    }
    return glm::vec3(sum / double(picture->pixels().size()) / 255.0);
}

float Luminance(glm::vec3 c) {
    return glm::dot(c, glm::vec3(0.3f, 0.59f, 0.11f));
}

// Each layer's mean colour, and its detail channel: the pictures covering most ground get
// a channel of their own, the rest share the first.
std::vector<Layer> Layers(const TerrainData& data, const std::vector<MaterialPtr>& materials,
                          std::vector<const Texture*>& channelPictures) {
    const int count = data.alphamapLayers();
    // Keyed by picture, so layers sharing a picture add up their cover and take one channel.
    // Layers without a picture share the null key, which can win a channel as well; BakeDetail()
    // leaves that one neutral.
    std::map<const Texture*, double> cover;
    std::vector<const Texture*> pictures(static_cast<size_t>(count), nullptr);
    for (int l = 0; l < count; ++l) {
        pictures[size_t(l)] =
            size_t(l) < materials.size() ? PictureOf(materials[size_t(l)]) : nullptr;
        double& sum = cover[pictures[size_t(l)]];
        for (int z = 0; z < data.alphamapResolution(); ++z) {
            for (int x = 0; x < data.alphamapResolution(); ++x) {
                sum += data.GetAlphamap(x, z, l);
            }
        }
    }
    std::vector<std::pair<double, const Texture*>> ranked;
    for (const auto& [picture, sum] : cover) {
        ranked.emplace_back(sum, picture);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    channelPictures.clear();
    for (size_t i = 0; i < ranked.size() && i < TerrainLook::kDetailChannels; ++i) {
        channelPictures.push_back(ranked[i].second);
    }
    std::vector<Layer> layers(static_cast<size_t>(count));
    for (int l = 0; l < count; ++l) {
        const MaterialPtr& material =
            size_t(l) < materials.size() ? materials[size_t(l)] : MaterialPtr{};
        const glm::vec4 tint = material != nullptr ? material->color() : glm::vec4(1.0f);
        // The tint goes into the mean only. BakeDetail() divides each picture by its own untinted
        // brightness, so the tint is not applied twice.
        layers[size_t(l)].mean = MeanColour(pictures[size_t(l)]) * glm::vec3(tint);
        const auto found =
            std::find(channelPictures.begin(), channelPictures.end(), pictures[size_t(l)]);
        // With five different pictures the one with the least cover has no channel, and its layers
        // show the detail of channel 0, the picture with the most cover.
        layers[size_t(l)].channel =
            found != channelPictures.end() ? int(found - channelPictures.begin()) : 0;
    }
    return layers;
}

uint8_t Byte(float value) {
    return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void BakeSamples(const TerrainData& data, const std::vector<Layer>& layers,
                 TerrainLook::Baked& baked) {
    const int n = data.resolution();
    std::vector<glm::vec3>& colours = baked.sampleColours;
    std::vector<glm::vec4>& detail = baked.sampleDetail;
    colours.assign(size_t(n) * size_t(n), glm::vec3(0.0f));
    detail.assign(colours.size(), glm::vec4(0.0f));
    const float cells = float(data.alphamapResolution());
    // Features across the whole terrain: 64 weight cells give about 42.7, with a period of 42. A
    // single cell gives 0.67, which truncates to 0, hence the floor of 1 on the period.
    const float fray = cells / kFrayFeatureCells;
    const glm::ivec2 frayPeriod(std::max(1, int(fray)));
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const glm::vec2 uv(float(x) / float(n - 1), float(z) / float(n - 1));
            // Two seeds keep the shifts along x and z from moving together, which would fray edges
            // along one diagonal only.
            const glm::vec2 shift(
                Noise::Value(uv.x * fray, uv.y * fray, frayPeriod, kSeed) - 0.5f,
                Noise::Value(uv.x * fray, uv.y * fray, frayPeriod, kSeed + 1) - 0.5f);
            // For noise from 0 to 1, doubling the shift gives -1..1, so the lookup moves by at
            // most kFray cells: 0.8 / 64 = 0.0125 of the terrain's side with 64 cells. Near the
            // border this can leave 0..1, which WeightsAt() clamps.
            const std::vector<float> w =
                TerrainLook::WeightsAt(data, uv + shift * 2.0f * kFray / cells);
            const size_t at = size_t(z) * size_t(n) + size_t(x);
            glm::vec3 colour(0.0f);
            for (size_t l = 0; l < w.size(); ++l) {
                colour += layers[l].mean * w[l];
                // Added rather than assigned because several layers may share a channel. The
                // weights sum to 1, so the channels do too.
                detail[at][layers[l].channel] += w[l];
            }
            const float patches = Noise::Fractal(uv.x * kPatchCells, uv.y * kPatchCells,
                                                 glm::ivec2(kPatchCells), 3, kSeed + 2);
            // For noise from 0 to 1 the factor runs from 0.84 to 1.16, so bright ground can pass 1
            // and needs the clamp below.
            colour *= 1.0f + kPatchStrength * (patches - 0.5f);
            colours[at] = glm::clamp(colour, 0.0f, 1.0f);
        }
    }
}

// Brightness about the picture's own mean, as a factor halved: 0.5 is the mean.
TexturePtr BakeDetail(const std::vector<const Texture*>& channelPictures) {
    int size = 1;
    for (const Texture* picture : channelPictures) {
        if (picture != nullptr) {
            size = std::max(size, picture->width());
        }
    }
    auto detail = std::make_shared<Texture>(size, size, "Terrain Detail");
    // 128 is 0.5 as a byte, the value that changes nothing; channels without a usable picture keep
    // it.
    std::vector<glm::u8vec4> pixels(size_t(size) * size_t(size), glm::u8vec4(128));
    for (size_t c = 0; c < channelPictures.size(); ++c) {
        const Texture* picture = channelPictures[c];
        if (picture == nullptr || picture->pixels().empty()) {
            continue;
        }
        // The lower limit keeps a black picture from dividing by zero.
        const float mean = std::max(Luminance(MeanColour(picture)), 0.01f);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Nearest-pixel stretch to the common size. With a width of 256 and a size of 512,
                // x = 511 reads pixel 255; as x stays below size, the index stays inside the
                // picture.
                const glm::u8vec4 p =
                    picture->GetPixel(x * picture->width() / size, y * picture->height() / size);
                const float bright = Luminance(glm::vec3(p.x, p.y, p.z) / 255.0f) / mean;
                // Mean brightness gives 128 and twice the mean gives 255; anything brighter is cut
                // off there.
                pixels[size_t(y) * size_t(size) + size_t(x)][int(c)] = Byte(bright * 0.5f);
            }
        }
    }
    detail->SetPixels(std::move(pixels));
    return detail;
}

glm::vec2 DetailScale(const TerrainData& data, const std::vector<MaterialPtr>& materials) {
    // The tiling of the layer covering most ground.
    int widest = 0;
    // Below any real sum, so the first layer with a material is taken even when its cover is 0.
    // Cover is counted per layer here, not per picture as in Layers().
    double most = -1.0;
    for (int l = 0; l < data.alphamapLayers() && size_t(l) < materials.size(); ++l) {
        double sum = 0.0;
        for (int z = 0; z < data.alphamapResolution(); ++z) {
            for (int x = 0; x < data.alphamapResolution(); ++x) {
                sum += data.GetAlphamap(x, z, l);
            }
        }
        if (sum > most && materials[size_t(l)] != nullptr) {
            most = sum;
            widest = l;
        }
    }
    return size_t(widest) < materials.size() && materials[size_t(widest)] != nullptr
               ? materials[size_t(widest)]->textureScale()
               : glm::vec2(1.0f);
}

}  // namespace

std::vector<float> TerrainLook::WeightsAt(const TerrainData& data, glm::vec2 uv) {
    const int n = data.alphamapResolution();
    const int count = data.alphamapLayers();
    std::vector<float> w(size_t(count), 0.0f);
    // Cell centres, as a filtered weight picture would read them.
    const glm::vec2 at = glm::clamp(uv, 0.0f, 1.0f) * float(n) - 0.5f;
    const glm::ivec2 low(std::floor(at.x), std::floor(at.y));
    const glm::vec2 f = at - glm::vec2(low);
    float total = 0.0f;
    for (int dz = 0; dz < 2; ++dz) {
        for (int dx = 0; dx < 2; ++dx) {
            const int x = std::clamp(low.x + dx, 0, n - 1), z = std::clamp(low.y + dz, 0, n - 1);
            const float corner = (dx == 1 ? f.x : 1.0f - f.x) * (dz == 1 ? f.y : 1.0f - f.y);
            for (int l = 0; l < count; ++l) {
                const float weight = corner * data.GetAlphamap(x, z, l);
                w[size_t(l)] += weight;
                total += weight;
            }
        }
    }
    // Too little weight to divide by; layer 0 takes the whole sample so that the result still sums
    // to 1.
    if (total <= 1e-4f) {
        std::fill(w.begin(), w.end(), 0.0f);
        if (!w.empty()) {
            w[0] = 1.0f;
        }
        return w;
    }
    // Stored weights need not sum to 1. For example, 0.5 and 0.3 become 0.625 and 0.375.
    for (float& weight : w) {
        weight /= total;
    }
    return w;
}

const TerrainLook::Baked& TerrainLook::Bake(const TerrainData& data,
                                            const std::vector<MaterialPtr>& layers) {
    // One entry per material, so adding or removing a material also counts as a change. A material
    // without a picture is entered as 0.
    std::vector<uint64_t> layerRevisions;
    for (const MaterialPtr& material : layers) {
        const Texture* picture = PictureOf(material);
        layerRevisions.push_back(picture != nullptr ? picture->revision() : 0);
    }
    if (alphamapRevision_ == data.alphamapRevision() && resolution_ == data.resolution() &&
        layerRevisions == layerRevisions_) {
        return baked_;
    }
    alphamapRevision_ = data.alphamapRevision();
    resolution_ = data.resolution();
    layerRevisions_ = std::move(layerRevisions);
    // Carried over the reset below, because Terrain::patches() compares this number to learn that
    // its vertex colours are out of date.
    const uint64_t revision = baked_.revision + 1;
    baked_ = Baked{};
    baked_.revision = revision;
    if (data.alphamapLayers() == 0 || data.alphamapResolution() == 0) {
        // The sample lists stay empty, which tells Terrain to leave colours and weights off its
        // patches. The revision has still moved on, so patches coloured by earlier layers are
        // rebuilt.
        return baked_;
    }
    std::vector<const Texture*> channelPictures;
    // Has to run before BakeDetail(), which reads the channelPictures filled here.
    const std::vector<Layer> baked = Layers(data, layers, channelPictures);
    BakeSamples(data, baked, baked_);
    baked_.detail = BakeDetail(channelPictures);
    baked_.detailScale = DetailScale(data, layers);
    return baked_;
}

}  // namespace platform
