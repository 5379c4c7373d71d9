#include "vela/DisplayLayer.h"

namespace Vela
{

void Scene2DOperator::loadScene(const std::string& file, const Vector3&)
{
    if (progress_)
    {
        progress_->setTitle("正在初始化场景");
        progress_->setProgress(0.0f);
    }
    scene_ = file;
    if (progress_)
    {
        progress_->setTitle("预加载场景完毕");
        progress_->setProgress(0.5f);
        progress_->setTitle("场景加载完毕");
        progress_->setProgress(1.0f);
        progress_->finish();
    }
}

Matrix3& Scene2DOperator::smallMapTransform(const std::string& name)
{
    auto it = smallMap_.find(name);
    if (it == smallMap_.end())
        it = smallMap_.emplace(name, Matrix3::IDENTITY).first;
    return it->second;
}

void Scene3DOperator::loadScene(const std::string& name, const Vector3&)
{
    scene_ = name;
    if (progress_)
    {
        progress_->setTitle("加载完毕");
        progress_->setProgress(1.0f);
        progress_->finish();
    }
}

bool createDisplayLayer(int version, const DisplayLayerRecord* record, DisplayLayer** out, const void*)
{
    if (version != 512 || record == nullptr || out == nullptr)
        return false;
    DisplayLayer* layer = new DisplayLayer;
    layer->window_ = record->window;
    if (record->window != nullptr)
        layer->renderer_.renderWindow_ = RenderWindow{"Display", record->window};
    *out = layer;
    return true;
}

void destroyDisplayLayer(DisplayLayer* layer)
{
    delete layer;
}

} // namespace Vela
