#include "game/page/PlayTimeNotice.h"

#include "game/core/GlobalProvider.h"

#include <cstdio>

std::string playTimeNoticeText(uint8_t code)
{
    switch (code)
    {
    case 1:
        return "该账号属于防沉迷人群，游戏时间已经达到90分钟（节假日180分钟），请下线休息";
    case 2:
        return "该账号属于防沉迷人群，游戏时间已经达到90分钟（节假日180分钟），请好好休息";
    case 3:
        return "该账号属于防沉迷人群，除周五、周六、周日和法定节假日每日20:00-21:00以外的时间禁止登陆游戏";
    case 4:
    {
        char text[1024];
        std::snprintf(text, sizeof text,
                      "该账号未验证身份信息，无法登陆游戏，请前往官网进行验证<a href=\"%s\"  target=\"_blank\" ><font "
                      "name = \"Font4\" color=\"#1ef6ff\" >点击此处验证</font></a>",
                      global()->getIdentityVerifyUrl().c_str());
        return text;
    }
    default:
        return std::string();
    }
}
