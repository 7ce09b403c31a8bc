// Node loaders of the game's layout classes. T names its cache and registry key in
// T::kCCBClassName and its own layout file in T::kCCBFile (empty for classes only ever placed
// inside other layouts).
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/GameViewDirector.h"

#include "kengine/LayoutReader.h"

template <class T> class CGenericLoader : public kengine::NodeLoader
{
public:
    static CGenericLoader* loader() { return kengine::createAutoreleased(new CGenericLoader()); }

    kengine::Node* createCCNode(kengine::Node* parent, kengine::LayoutReader* reader) override
    {
        if (reader != nullptr)
        {
            T* layer = new T();
            layer->SetCCBAnimationMgr(reader->getAnimationManager());
            return kengine::createAutoreleased(layer);
        }
        CGameViewDirector* director = CGameViewDirector::GetInstance();
        if (director == nullptr)
            return nullptr;
        CBaseCCBLayer* layer = director->_PullCCBLayerByClass(T::kCCBClassName);
        if (layer == nullptr && T::kCCBFile[0] != '\0')
            layer = director->_LoadCCBByFile(T::kCCBFile, T::kCCBClassName, parent);
        return dynamic_cast<T*>(layer);
    }

    void onNodeLoaded(kengine::Node* node, kengine::NodeLoader*) override
    {
        if (T* layer = dynamic_cast<T*>(node))
        {
            layer->PreInitialize(T::kCCBClassName);
            layer->CheckLayoutMembers();
        }
    }

#define KESTROVA_LAYER_PROP(Type, Handler, ValueT)                                                           \
    void onHandlePropType##Type(kengine::Node* node, kengine::Node* parent, const char* name, ValueT value,  \
                                kengine::LayoutReader* reader) override                                      \
    {                                                                                                        \
        auto* layer = dynamic_cast<CBaseCCBLayer*>(node);                                                    \
        if (layer == nullptr || !layer->Handler(name, value))                                                \
            kengine::NodeLoader::onHandlePropType##Type(node, parent, name, value, reader);                  \
    }
    KESTROVA_LAYER_PROP(Position, HandlePropTypePoint, const kengine::Point&)
    KESTROVA_LAYER_PROP(Point, HandlePropTypePoint, const kengine::Point&)
    KESTROVA_LAYER_PROP(Size, HandlePropTypeSize, const kengine::Size&)
    KESTROVA_LAYER_PROP(FloatScale, HandlePropTypeFloatScale, float)
    KESTROVA_LAYER_PROP(Integer, HandleCustomIntProp, int)
    KESTROVA_LAYER_PROP(IntegerLabeled, HandlePropTypeIntegerLabeled, int)
    KESTROVA_LAYER_PROP(Check, HandleCustomBoolProp, bool)
    KESTROVA_LAYER_PROP(SpriteFrame, HandleCustomSpriteFrame, kengine::SpriteFrame*)
    KESTROVA_LAYER_PROP(Byte, HandlePropTypeByte, kengine::GLubyte)
    KESTROVA_LAYER_PROP(Color3, HandlePropTypeColor3, const kengine::Color3B&)
    KESTROVA_LAYER_PROP(BlendFunc, HandlePropTypeBlendFunc, const kengine::BlendFunc&)
    KESTROVA_LAYER_PROP(FntFile, HandlePropTypeFntFile, const char*)
    KESTROVA_LAYER_PROP(String, HandleCustomStringProp, const char*)
    KESTROVA_LAYER_PROP(Text, HandlePropTypeText, const char*)
    KESTROVA_LAYER_PROP(FontTTF, HandlePropTypeFontTTF, const char*)
    KESTROVA_LAYER_PROP(BlockCCControl, HandlePropTypeBlockCCControl, const kengine::LayoutSelector&)
#undef KESTROVA_LAYER_PROP

    void onHandlePropTypeScaleLock(kengine::Node* node, kengine::Node* parent, const char* name,
                                   const float* xy, kengine::LayoutReader* reader) override
    {
        auto* layer = dynamic_cast<CBaseCCBLayer*>(node);
        if (layer == nullptr || !layer->HandlePropTypeFloatScale(name, xy[0]))
            kengine::NodeLoader::onHandlePropTypeScaleLock(node, parent, name, xy, reader);
    }

    kengine::Node* parsePropTypeCCBFile(kengine::Node*, kengine::Node* parent,
                                        kengine::LayoutReader* reader) override
    {
        return CGameViewDirector::ParseCCB(parent, reader);
    }

    void onHandlePropTypeCCBFile(kengine::Node* node, kengine::Node* parent, const char* name,
                                 kengine::Node* subLayout, kengine::LayoutReader* reader) override
    {
        kengine::NodeLoader::onHandlePropTypeCCBFile(node, parent, name, subLayout, reader);
    }
};

// Loaders of the engine's own node kinds, whose sub-layouts come through the resource manager.
template <class T> class CGenericCocosLoader : public kengine::NodeLoader
{
public:
    static CGenericCocosLoader* loader() { return kengine::createAutoreleased(new CGenericCocosLoader()); }

    kengine::Node* createCCNode(kengine::Node*, kengine::LayoutReader*) override
    {
        return kengine::createAutoreleased(new T());
    }
    kengine::Node* parsePropTypeCCBFile(kengine::Node*, kengine::Node* parent,
                                        kengine::LayoutReader* reader) override
    {
        return CGameViewDirector::ParseCCB(parent, reader);
    }
};

template <class T> T* CBaseCCBLayer::AddComponent(kengine::Node* parent, const CSceneLayer::TInitInfo& info, int z)
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    T* layer = director != nullptr ? dynamic_cast<T*>(director->_LoadCCBByClass(T::kCCBClassName, parent)) : nullptr;
    if (layer == nullptr || !InitComponent(layer, info, true))
        return nullptr;
    if (parent != nullptr)
        parent->addChild(layer, z);
    return layer;
}

template <class T> T* CBaseCCBLayer::CreateAndInit(kengine::Node* parent, const CSceneLayer::TInitInfo& info)
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr)
        return nullptr;
    T* layer = dynamic_cast<T*>(director->_LoadCCBByClass(T::kCCBClassName, parent));
    if (layer != nullptr)
        layer->Init(info);
    return layer;
}
