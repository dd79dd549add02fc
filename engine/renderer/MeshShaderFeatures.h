#pragma once
// What a mesh tells the shader generator about itself: the answers of the
// mesh's queries that make up its mesh key. The 3D mesh fills one from its
// attributes, images and owner object before asking for a shader.

#include <cstdint>

struct MeshShaderFeatures {
    bool hasNormals = false;
    bool lightMode = false;       // the owner object is lit
    bool hasUVs = false;          // "uv"
    bool hasUV1s = false;         // "uv1"
    bool hasValidBones = false;   // bone attributes and a skeleton
    int32_t boneCount = 0;        // the skeleton's bones when valid
    bool lightMapFlag = false;    // stage 1 holds a light map
    bool normalMapFlag = false;   // stage 2 holds a normal map
    bool alphaMask = false;       // the owner object's alpha-mask flag
    bool fogMode = false;         // the mesh's own fog switch
    bool hasVertColors = false;
    bool hasImage[3] = {};        // an image on stages 0-2
    bool imageIsSubImage[3] = {}; // that image is an atlas sub image
};
