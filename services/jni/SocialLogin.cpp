/*
 * Writes a reported login to the user data as a flag and three texts, then saves once after the
 * last write.
 */
#include "services/jni/SocialLogin.h"

#include "engine/core/Log.h"
#include "storage/mlUserData.h"

void SocialLogin::record() const {
    mlUserData* data = mlUserData::getInstance();
    if (!data) {
        engine::log("social login: no user data to keep it in, dropped");
        return;
    }
    data->write("facebook__login__st", 1);
    data->write("facebook__login__fn", firstName);
    data->write("facebook__login__ln", lastName);
    data->write("facebook__login__id", id);
    data->save();
}
