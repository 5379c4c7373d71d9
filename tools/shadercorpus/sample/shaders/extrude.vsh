vs_1_1
def c5, 0, 0, 0, 0
dcl_texcoord0 v7
dcl_position v0
add r0.xyz, v0.xyz, -c4.xyz
mov r0.w, c5.x
mad r0, v7.x, c4, r0
dp4 oPos.x, c0, r0
dp4 oPos.y, c1, r0
dp4 oPos.z, c2, r0
dp4 oPos.w, c3, r0
