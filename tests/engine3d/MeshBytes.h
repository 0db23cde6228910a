/*
 * Builds the bytes of a binary mesh file through chained calls that each append fields to one
 * vector, so the order of calls is the order of fields in the file, then writes them out with
 * save. TempFolderTest gives each test a fresh temporary folder, made in SetUp and deleted with
 * everything in it in TearDown.
 */
#pragma once
// Builds mesh file bytes field by field, as the format lays them out.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

struct MeshBytes {
    std::vector<unsigned char> bytes;

    // Shifting by 0, 8, 16 and 24 bits writes the lowest byte first whatever the host's byte
    // order, so 0x01020304 appends 04 03 02 01.
    MeshBytes& i32(int32_t v) {
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<unsigned char>(uint32_t(v) >> (8 * k)));
        return *this;
    }
    MeshBytes& f32(float f) {
        int32_t v;
        std::memcpy(&v, &f, 4);
        return i32(v);
    }
    MeshBytes& points(std::initializer_list<float> xyz) {
        // The count is of whole triples only: seven coordinates give a count of 2, yet all seven
        // floats still follow.
        i32(int32_t(xyz.size() / 3));
        for (float c : xyz) f32(c);
        return *this;
    }
    // One face: order number, corners, then ambient rgb, diffuse rgb, specular k and n.
    MeshBytes& face(std::initializer_list<int32_t> corners, float r, float g, float b, float specularK = 0,
                    float specularN = 1, int32_t order = 0) {
        i32(order);
        i32(int32_t(corners.size()));
        for (int32_t c : corners) i32(c);
        // The r, g, b triple is written twice, so a face built here always has matching ambient
        // and diffuse colours.
        for (float v : {r, g, b, r, g, b, specularK, specularN}) f32(v);
        return *this;
    }
    void save(const std::filesystem::path& path) const {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

// A fresh folder for the test's files, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("kelvo_engine_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // Owner rights are added first so that a folder a test left read-only can still be
        // removed.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};
